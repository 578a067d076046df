/*
 * Turns the command-line arguments into an EngineOptions value, or into a failure whose text can
 * be shown to the user. One pass over the arguments fills the fields and stops at the first bad
 * one. What depends on several options is settled after the loop, so the options may come in any
 * order, and a repeated option keeps its last value.
 */
#include "engine/core/EngineOptions.h"

#include <charconv>

#include "engine/core/DeviceProfile.h"

namespace maros {

Result<EngineOptions> EngineOptions::parse(const std::vector<std::string>& arguments) {
    EngineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It is taken even if it starts with dashes: "--documents
        // --headless" sets the folder to "--headless".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--device") {
            if (!value(options.device)) {
                return Result<EngineOptions>::failure("--device needs a name");
            }
            if (!DeviceProfile::find(options.device)) {
                std::string names;
                for (const DeviceProfile& p : DeviceProfile::known()) {
                    names += (names.empty() ? "" : ", ") + p.name;
                }
                return Result<EngineOptions>::failure("unknown device '" + options.device +
                                                      "' (known: " + names + ")");
            }
        } else if (arg == "--documents") {
            if (!value(options.documentsDir) || options.documentsDir.empty()) {
                return Result<EngineOptions>::failure("--documents needs a folder");
            }
        } else if (arg == "--seed") {
            if (!value(text)) {
                return Result<EngineOptions>::failure("--seed needs a number");
            }
            std::uint64_t seed = 0;
            // from_chars skips no spaces and takes no sign for an unsigned type. An empty text or
            // a number above 64 bits sets error; for "12x" it stops at the x, so end shows the
            // leftover.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc() || end != text.data() + text.size()) {
                return Result<EngineOptions>::failure("--seed needs a whole number, got '" + text +
                                                      "'");
            }
            options.seed = seed;
        } else if (arg == "--script") {
            if (!value(options.scriptFile) || options.scriptFile.empty()) {
                return Result<EngineOptions>::failure("--script needs a file");
            }
        } else if (arg == "--audio") {
            if (!value(options.audio) || (options.audio != "sdl" && options.audio != "record")) {
                return Result<EngineOptions>::failure("--audio takes sdl or record");
            }
        } else {
            return Result<EngineOptions>::failure("unknown argument '" + arg + "'\n" + usage());
        }
    }
    // Must wait until the loop is done, since --headless may follow other options.
    if (options.audio.empty()) {
        options.audio = options.headless ? "record" : "sdl";
    }
    if (!options.scriptFile.empty() && !options.headless) {
        return Result<EngineOptions>::failure("--script needs --headless");
    }
    return options;
}

std::string EngineOptions::usage() {
    return "usage: marosedilyq [--headless] [--device tablet|phone|tallphone] [--documents DIR]\n"
           "                   [--seed N] [--script FILE] [--audio sdl|record]";
}

}  // namespace maros

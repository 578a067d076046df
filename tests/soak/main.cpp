// The random-touch soak: the whole app, headless, driven by random gestures over every
// screen, segment after segment, each on a fresh start and fresh documents. After each
// segment the stored files must be valid and (under the address sanitizer) nothing may have
// leaked. Any failure names the run's seed and the segment; `--seed S --only K` replays it.
//
//   soak [--seed S] [--touches N] [--segment N] [--device tablet|phone|tallphone] [--only K]
//        [--keep DIR]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "shell/SceneNames.h"
#include "soak/SoakSegment.h"
#include "soak/StoredFiles.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Set only where the compiler announces the address sanitizer; other builds neither include its
// interface nor call it after a segment.
#define MAROS_SOAK_LEAK_CHECK 1
#endif

namespace fs = std::filesystem;
using namespace maros;

namespace {

// With the defaults a run takes about five segments, 2000 touches at 400 each.
struct Options {
    std::uint64_t seed = 0;
    long long touches = 2000;
    int segment = 400;
    std::string device;  // empty: each segment draws one
    // When set, exactly this segment runs and the touches target is ignored.
    std::optional<long long> only;
    fs::path keep;  // where failed segments' documents go; empty: the temporary folder
};

// Scrambles 64 bits with wrapping unsigned arithmetic, so neighbouring indexes get unrelated
// seeds. Each step can be undone, so two inputs never give the same result. Changing a constant
// changes what every printed seed replays.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    // Two 32-bit draws fill the 64 bits: the 64-bit factor widens the first and moves it to the
    // upper half. --seed replaces the result.
    options.seed = std::random_device{}() * 0x100000000ULL + std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last without its value matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        try {
            if (arg == "--seed" && hasValue) {
                options.seed = std::stoull(argv[++i]);
            } else if (arg == "--touches" && hasValue) {
                options.touches = std::stoll(argv[++i]);
            } else if (arg == "--segment" && hasValue) {
                options.segment = std::stoi(argv[++i]);
            } else if (arg == "--device" && hasValue) {
                options.device = argv[++i];
            } else if (arg == "--only" && hasValue) {
                options.only = std::stoll(argv[++i]);
            } else if (arg == "--keep" && hasValue) {
                options.keep = argv[++i];
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // The number readers throw on text that is no number or is out of range, which is
            // treated like an unknown option.
            return std::nullopt;
        }
    }
    if (options.segment < 1 || options.touches < 1 ||
        !(options.device.empty() || options.device == "tablet" || options.device == "phone" ||
          options.device == "tallphone")) {
        return std::nullopt;
    }
    return options;
}

// The plan depends on the options and the index alone, with no state kept between segments. That
// is what lets --only run one segment without those before it.
soak::SegmentPlan planOf(const Options& options, long long index) {
    static const char* devices[] = {"tablet", "phone", "tallphone"};
    soak::SegmentPlan plan;
    // The index is mixed before the xor because plain values would collide: seed 5 with index 1
    // and seed 4 with index 0 both give 4, and so the same segment.
    plan.seed = mix(options.seed ^ mix(static_cast<std::uint64_t>(index)));
    plan.device = options.device.empty() ? devices[plan.seed % 3] : options.device;
    // Every registered screen in turn, from a place the run's seed chooses.
    const auto& scenes = scene::all;
    // With 10 screens and seed 7, indexes 0 to 3 start at entries 7, 8, 9 and 0.
    plan.startScene = std::string(scenes[(options.seed + index) % scenes.size()]);
    plan.touches = options.segment;
    return plan;
}

// Gives the options planOf reads, and the index. --touches is left out because --only ignores it,
// and an undecided device is left out because the seed draws it again.
std::string replayCommand(const char* program, const Options& options, long long index) {
    std::string command = std::string(program) + " --seed " + std::to_string(options.seed) +
                          " --segment " + std::to_string(options.segment) + " --only " +
                          std::to_string(index);
    if (!options.device.empty()) {
        command += " --device " + options.device;
    }
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parse(argc, argv);
    if (!parsed) {
        std::cerr << "usage: soak [--seed S] [--touches N] [--segment N]"
                     " [--device tablet|phone|tallphone] [--only K] [--keep DIR]\n";
        return 2;
    }
    const Options& options = *parsed;
    // The final 0 keeps a driver the caller has already chosen, while the 1 further down
    // overwrites. All of these must be set before the first segment starts SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL would turn Ctrl-C and SIGTERM into a quit event that ends only the running segment.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);

    // Everything the run writes stays in one folder: the documents of each segment, and the
    // home folder, where the share sheet's "save to pictures" would otherwise write.
    const fs::path sandbox = fs::temp_directory_path() /
                             ("maros-soak-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(sandbox);
    fs::create_directories(sandbox / "home");
    setenv("HOME", (sandbox / "home").c_str(), 1);
    // Set as well as HOME, because a value inherited from the caller would take precedence over
    // the folder under HOME.
    setenv("XDG_CONFIG_HOME", (sandbox / "home" / ".config").c_str(), 1);
    // Kept documents must lie outside the sandbox, which is deleted at the end of the run.
    const fs::path keep = options.keep.empty() ? fs::temp_directory_path() : options.keep;

    std::cout << "soak seed " << options.seed << ", " << options.touches << " touches, segments of "
              << options.segment << (options.device.empty() ? "" : ", device " + options.device)
              << "\n"
              << std::flush;

    // The app's log, kept for the segment that is running (shown when it fails).
    std::vector<std::string> segmentLog;
    // Counted over the whole run, unlike segmentLog, which is emptied before each segment.
    std::map<std::string, int> warnings;
    setLogSink([&](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Warning) {
            segmentLog.push_back(message);
            // Only the last 40 messages stay, the oldest going first.
            if (segmentLog.size() > 40) {
                segmentLog.erase(segmentLog.begin());
            }
            // Cut to 90 characters so that messages differing only further on share one count.
            warnings[message.substr(0, 90)] += 1;
        }
    });

    const auto started = std::chrono::steady_clock::now();
    soak::SegmentResult total;
    long long segments = 0;
    int failed = 0;
    long long index = options.only.value_or(0);
    // With --only the condition holds for one pass, until ++index. Otherwise whole segments run
    // until the touches actually made reach the target, so the total may pass it: at 1900 of 2000
    // another full segment starts.
    for (; options.only ? index == *options.only : total.touches < options.touches; ++index) {
        const soak::SegmentPlan plan = planOf(options, index);
        // Flushed before the run, so a crash still leaves the segment's index and seed on the
        // screen.
        std::cout << "segment " << index << ": " << plan.device << ", from " << plan.startScene
                  << ", seed " << plan.seed << std::flush;
        segmentLog.clear();
        const fs::path documents = sandbox / ("documents-" + std::to_string(index));
        // The SoakSegment is a temporary, destroyed at the end of this statement. The app is
        // therefore gone before its files are read, and what it still owned is not counted as
        // leaked.
        soak::SegmentResult result = soak::SoakSegment(plan, documents).run();
        for (const std::string& fault : soak::StoredFiles::check(documents)) {
            result.faults.push_back(fault);
        }
#ifdef MAROS_SOAK_LEAK_CHECK
        // This form of the check reports and returns, so the run goes on with the next segment.
        if (__lsan_do_recoverable_leak_check() != 0) {
            result.faults.push_back("memory leaked (the report is above)");
        }
#endif
        std::cout << ": " << result.touches << " touches, " << result.frames << " frames, "
                  << result.shown.size() << " screens\n";
        if (!result.faults.empty()) {
            // Counts failed segments, not faults; the exit code depends on it.
            ++failed;
            for (const std::string& fault : result.faults) {
                std::cout << "  FAULT: " << fault << "\n";
            }
            std::cout << "  last warnings of the app:\n";
            for (const std::string& line : segmentLog) {
                std::cout << "    " << line << "\n";
            }
            const fs::path kept = keep / ("maros-soak-" + std::to_string(options.seed) + "-" +
                                          std::to_string(index));
            // The copy would fail on files already there, as when the same seed and index are
            // replayed.
            fs::remove_all(kept);
            fs::copy(documents, kept, fs::copy_options::recursive);
            std::cout << "  documents kept in " << kept.string() << "\n"
                      << "  replay: " << replayCommand(argv[0], options, index) << "\n";
        }
        // Must follow the copy above. Deleting each folder here keeps a long run from filling the
        // disk.
        fs::remove_all(documents);
        total.touches += result.touches;
        total.secondFingers += result.secondFingers;
        total.cancels += result.cancels;
        total.alertAnswers += result.alertAnswers;
        total.typed += result.typed;
        total.frames += result.frames;
        total.virtualMs += result.virtualMs;
        total.urls += result.urls;
        for (const auto& [name, count] : result.scenes) {
            total.scenes[name] += count;
        }
        total.shown.insert(result.shown.begin(), result.shown.end());
        ++segments;
        std::cout << std::flush;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Counts every regular file under the sandboxed home, so it has to come before the sandbox is
    // removed.
    std::size_t pictures = 0;
    if (fs::exists(sandbox / "home")) {
        for (const auto& entry : fs::recursive_directory_iterator(sandbox / "home")) {
            pictures += entry.is_regular_file() ? 1 : 0;
        }
    }
    fs::remove_all(sandbox);

    std::cout << "\nseed " << options.seed << ": " << segments << " segments, " << total.touches
              << " touches (" << total.secondFingers << " two-finger gestures, " << total.cancels
              << " cancels), " << total.alertAnswers << " alert answers, " << total.typed
              << " texts typed, " << total.frames << " frames (" << total.virtualMs / 1000.0
              << " s of app time) in " << seconds << " s\n";
    std::cout << "web addresses asked for (recorded, not opened): " << total.urls
              << "; pictures saved by the share sheet into the sandboxed home: " << pictures
              << "\n";
    std::cout << "screens shown: " << total.shown.size() << " of " << scene::all.size()
              << "; gestures begun on each:\n";
    for (const auto& [name, count] : total.scenes) {
        std::cout << "  " << name << " " << count << "\n";
    }
    // A screen that was never shown is only reported; it does not make the run fail.
    for (std::string_view name : scene::all) {
        if (!total.shown.contains(std::string(name))) {
            std::cout << "  never shown: " << name << "\n";
        }
    }
    std::cout << "most frequent warnings of the app:\n";
    std::vector<std::pair<int, std::string>> frequent;
    for (const auto& [message, count] : warnings) {
        frequent.emplace_back(count, message);
    }
    // Sorting through reverse iterators puts the highest count first.
    std::sort(frequent.rbegin(), frequent.rend());
    for (std::size_t i = 0; i < frequent.size() && i < 12; ++i) {
        std::cout << "  " << frequent[i].first << " x " << frequent[i].second << "\n";
    }
    std::cout << (failed == 0 ? "no fault\n" : std::to_string(failed) + " segments failed\n");
    // 0 means no fault and 1 at least one failed segment; 2 is returned above for a bad command
    // line.
    return failed == 0 ? 0 : 1;
}

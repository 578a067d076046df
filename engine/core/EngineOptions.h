#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace maros {

// What the command line chooses. Parsed by EngineOptions::parse from
//   [--headless] [--device NAME] [--documents DIR] [--seed N] [--script FILE]
//   [--audio sdl|record]
struct EngineOptions {
    bool headless = false;
    std::string device = "tablet";
    // Empty: the platform's documents folder (SDL_GetPrefPath).
    std::string documentsDir;
    // Absent: seeded from the clock (whole seconds).
    std::optional<std::uint64_t> seed;
    // Empty: the script comes from standard input (headless only).
    std::string scriptFile;
    // "sdl" or "record"; empty until parsed: record in headless runs, sdl otherwise.
    std::string audio;
    // Set by code, not by the command line. Empty: found at run time (Engine::findResourceDir),
    // with resourceFallback (the folder the build fills) as the last place to look.
    std::string resourceDir;
    std::string resourceFallback;
    // Set by code: a layout (a name under layouts/) whose pictures the engine begins to decode
    // on worker threads as it starts, while its window and renderer are made, so that the
    // first screen finds them decoded. Empty: none.
    std::string firstLayout;

    static Result<EngineOptions> parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

}  // namespace maros

#pragma once

// The setup two benchmarks share: pictures written into a throwaway resource folder, and a
// headless engine reading them.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace maros::bench {

// Writes a w x h PNG filled with `outer`, the rectangle `inner` (pixels from the top-left)
// filled with `innerColour` over it; the colours are written as they are, alpha included.
inline void writeFramedPicture(const std::filesystem::path& file, int w, int h, SDL_Color outer,
                               SDL_Rect inner, SDL_Color innerColour) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, outer.r, outer.g, outer.b, outer.a));
    SDL_FillRect(
        s, &inner,
        SDL_MapRGBA(s->format, innerColour.r, innerColour.g, innerColour.b, innerColour.a));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// A headless engine on the device profile with seed 1, reading from `resources` and keeping its
// documents in resources/docs. Null, the reason printed to stderr, when it cannot start.
inline std::unique_ptr<Engine> headlessEngine(const std::filesystem::path& resources,
                                              const std::string& device) {
    EngineOptions options;
    options.headless = true;
    options.device = device;
    options.seed = 1;
    options.documentsDir = (resources / "docs").string();
    options.resourceDir = resources.string();
    auto made = Engine::create(options);
    if (!made) {
        std::fprintf(stderr, "engine: %s\n", made.error().c_str());
        return nullptr;
    }
    return std::move(*made);
}

}  // namespace maros::bench

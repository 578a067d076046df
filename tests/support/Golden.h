/*
 * Supports picture tests that compare a rendered file with a stored golden PNG. An environment
 * variable tells the tests whether to rewrite the goldens, goldenPath() locates them, and
 * comparePictures() decides whether two files are close enough, allowing for small differences in
 * rendering.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace maros::test {

// Whether golden pictures are being rewritten (MAROS_UPDATE_GOLDENS=1) instead of compared.
inline bool updatingGoldens() {
    // Just the exact value 1 switches rewriting on; an unset variable or any other value means
    // comparing.
    const char* flag = std::getenv("MAROS_UPDATE_GOLDENS");
    return flag != nullptr && std::string(flag) == "1";
}

// The name comes without its extension: "menu" gives golden/menu.png in the fixture folder.
inline std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(MAROS_FIXTURE_DIR) / "golden" / (name + ".png");
}

// Compares two pictures of the same size. A pixel differs when a channel is off by more than
// `channelTolerance` (0..255); the comparison fails when more than `pixelShare` of the pixels
// differ. Returns the reason of a failure, or nothing.
inline std::optional<std::string> comparePictures(const std::filesystem::path& expectedFile,
                                                  const std::filesystem::path& actualFile,
                                                  int channelTolerance = 24,
                                                  double pixelShare = 0.002) {
    SDL_Surface* expectedRaw = IMG_Load(expectedFile.string().c_str());
    SDL_Surface* actualRaw = IMG_Load(actualFile.string().c_str());
    if (expectedRaw == nullptr || actualRaw == nullptr) {
        // SDL_FreeSurface accepts null, so the picture that did load is released whichever one
        // failed. If both failed, the message names the expected file.
        SDL_FreeSurface(expectedRaw);
        SDL_FreeSurface(actualRaw);
        return "cannot load " + (expectedRaw == nullptr ? expectedFile : actualFile).string();
    }
    // One shared 32-bit format lets the loop read a pixel as a Uint32 and find the same channel at
    // the same shift in both pictures. The conversion makes new surfaces, so the loaded ones can
    // go.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(expectedRaw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* actual = SDL_ConvertSurfaceFormat(actualRaw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(expectedRaw);
    SDL_FreeSurface(actualRaw);
    std::optional<std::string> result;
    // The sizes must agree first, because the loop below walks both pictures by the expected width
    // and height.
    if (expected->w != actual->w || expected->h != actual->h) {
        result = "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) +
                 ", expected " + std::to_string(expected->w) + "x" + std::to_string(expected->h);
    } else {
        long differing = 0;
        int worst = 0;
        for (int y = 0; y < expected->h; ++y) {
            // A row is found through the pitch, which is in bytes and can be larger than width x
            // 4; each surface uses its own.
            const auto* e = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
            const auto* a = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(actual->pixels) + y * actual->pitch);
            for (int x = 0; x < expected->w; ++x) {
                int off = 0;
                // Shifts 0, 8, 16 and 24 cover blue, green, red and alpha. The pixel's difference
                // is its largest channel difference, not the sum.
                for (int shift = 0; shift < 32; shift += 8) {
                    const int d = std::abs(static_cast<int>((e[x] >> shift) & 0xff) -
                                           static_cast<int>((a[x] >> shift) & 0xff));
                    off = d > off ? d : off;
                }
                worst = off > worst ? off : worst;
                // The tolerance itself still passes: with 24, a channel off by 24 is accepted and
                // one off by 25 counts.
                differing += off > channelTolerance ? 1 : 0;
            }
        }
        // For 100 x 100 pixels and a share of 0.002, 20 differing pixels pass and 21 fail.
        const double share = static_cast<double>(differing) / (expected->w * expected->h);
        if (share > pixelShare) {
            result = std::to_string(differing) + " pixels differ (worst channel by " +
                     std::to_string(worst) + ")";
        }
    }
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
    return result;
}

}  // namespace maros::test

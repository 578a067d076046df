#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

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

// Where a failed comparison leaves its pictures: the build folder, never the source tree.
inline std::filesystem::path goldenResultFolder() {
    return std::filesystem::path(MAROS_BUILD_DIR) / "golden-results";
}

// Compares two pictures of the same size. A pixel differs when a channel is off by more than
// `channelTolerance` (0..255); the comparison fails when more than `pixelShare` of the pixels
// differ. Returns the reason of a failure, or nothing. On a failure between pictures of one
// size, a non-empty `differenceFile` receives a picture of where they differ: each differing
// pixel in red (brighter the further off), the others as a pale grey copy of the expected.
inline std::optional<std::string> comparePictures(
    const std::filesystem::path& expectedFile, const std::filesystem::path& actualFile,
    int channelTolerance = 24, double pixelShare = 0.002,
    const std::filesystem::path& differenceFile = {}) {
    SDL_Surface* expectedRaw = IMG_Load(expectedFile.string().c_str());
    SDL_Surface* actualRaw = IMG_Load(actualFile.string().c_str());
    if (expectedRaw == nullptr || actualRaw == nullptr) {
        SDL_FreeSurface(expectedRaw);
        SDL_FreeSurface(actualRaw);
        return "cannot load " + (expectedRaw == nullptr ? expectedFile : actualFile).string();
    }
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(expectedRaw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* actual = SDL_ConvertSurfaceFormat(actualRaw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(expectedRaw);
    SDL_FreeSurface(actualRaw);
    std::optional<std::string> result;
    if (expected->w != actual->w || expected->h != actual->h) {
        result = "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) +
                 ", expected " + std::to_string(expected->w) + "x" + std::to_string(expected->h);
    } else {
        SDL_Surface* difference = SDL_CreateRGBSurfaceWithFormat(0, expected->w, expected->h, 32,
                                                                 SDL_PIXELFORMAT_ARGB8888);
        long differing = 0;
        int worst = 0;
        for (int y = 0; y < expected->h; ++y) {
            const auto* e = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
            const auto* a = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(actual->pixels) + y * actual->pitch);
            auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(difference->pixels) +
                                                y * difference->pitch);
            for (int x = 0; x < expected->w; ++x) {
                int off = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int channel = std::abs(static_cast<int>((e[x] >> shift) & 0xff) -
                                                 static_cast<int>((a[x] >> shift) & 0xff));
                    off = channel > off ? channel : off;
                }
                worst = off > worst ? off : worst;
                differing += off > channelTolerance ? 1 : 0;
                if (off > channelTolerance) {
                    d[x] = 0xff000000u | static_cast<Uint32>(127 + off / 2) << 16;
                } else {
                    const Uint32 grey =
                        191 + (((e[x] >> 16 & 0xff) + (e[x] >> 8 & 0xff) + (e[x] & 0xff)) / 3) / 4;
                    d[x] = 0xff000000u | grey << 16 | grey << 8 | grey;
                }
            }
        }
        const double share = static_cast<double>(differing) / (expected->w * expected->h);
        if (share > pixelShare) {
            result = std::to_string(differing) + " pixels differ (worst channel by " +
                     std::to_string(worst) + ")";
            if (!differenceFile.empty()) {
                IMG_SavePNG(difference, differenceFile.string().c_str());
            }
        }
        SDL_FreeSurface(difference);
    }
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
    return result;
}

// Compares the picture a test made (`shot`) with `golden`. Returns nothing when they match.
// On a mismatch (or a missing golden) the reason names the pictures it leaves side by side
// in `resultFolder`: NAME.actual.png (the test's picture), NAME.expected.png (a copy of the
// golden) and NAME.difference.png; a match removes those of an earlier failure.
inline std::optional<std::string> matchPicture(const std::filesystem::path& golden,
                                               const std::filesystem::path& shot,
                                               const std::filesystem::path& resultFolder,
                                               const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path actual = resultFolder / (name + ".actual.png");
    const fs::path expected = resultFolder / (name + ".expected.png");
    const fs::path difference = resultFolder / (name + ".difference.png");
    for (const fs::path& stale : {actual, expected, difference}) {
        fs::remove(stale, ignored);
    }
    fs::create_directories(resultFolder, ignored);
    std::optional<std::string> failure;
    if (!fs::exists(golden)) {
        failure = golden.string() + " is missing; run with MAROS_UPDATE_GOLDENS=1 to make it";
    } else {
        failure = comparePictures(golden, shot, 24, 0.002, difference);
    }
    if (!failure) {
        return std::nullopt;
    }
    std::string left;
    if (fs::copy_file(shot, actual, fs::copy_options::overwrite_existing, ignored)) {
        left += "\n  made:       " + actual.string();
    }
    if (fs::exists(golden) &&
        fs::copy_file(golden, expected, fs::copy_options::overwrite_existing, ignored)) {
        left += "\n  expected:   " + expected.string();
    }
    if (fs::exists(difference)) {
        left += "\n  difference: " + difference.string();
    }
    return name + ": " + *failure + left;
}

// Compares the picture a test made with the golden `name` (tests/fixtures/golden/NAME.png),
// leaving what a mismatch made in goldenResultFolder(); or, while updating, rewrites the
// golden with it.
inline std::optional<std::string> matchGolden(const std::string& name,
                                              const std::filesystem::path& shot) {
    if (updatingGoldens()) {
        const std::filesystem::path golden = goldenPath(name);
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        return std::nullopt;
    }
    return matchPicture(goldenPath(name), shot, goldenResultFolder(), name);
}

}  // namespace maros::test

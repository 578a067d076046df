#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "support/Golden.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

// A 40 x 40 picture of one colour, with a 10 x 10 square of another at (20, 20) when `spot`.
void writePicture(const fs::path& file, bool spot) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 80, 200, 255));
    if (spot) {
        SDL_Rect square{20, 20, 10, 10};
        SDL_FillRect(s, &square, SDL_MapRGBA(s->format, 250, 250, 30, 255));
    }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

Uint32 pixel(const fs::path& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    const Uint32 value =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
    return value;
}

// A failed comparison leaves the picture made, the expected one and where they differ side
// by side, names them, and a later match clears them away.
TEST(PictureComparison, AMismatchLeavesThePicturesAndNamesThem) {
    test::TempDir work("maros-compare");
    const fs::path golden = work.path() / "golden.png";
    const fs::path shot = work.path() / "shot.png";
    const fs::path results = work.path() / "results";
    writePicture(golden, false);
    writePicture(shot, true);

    const auto failure = test::matchPicture(golden, shot, results, "spot");
    ASSERT_TRUE(failure.has_value());
    const fs::path made = results / "spot.actual.png";
    const fs::path expected = results / "spot.expected.png";
    const fs::path difference = results / "spot.difference.png";
    for (const fs::path& file : {made, expected, difference}) {
        EXPECT_TRUE(fs::exists(file)) << file;
        EXPECT_NE(failure->find(file.string()), std::string::npos) << *failure;
    }
    EXPECT_NE(failure->find("100 pixels differ"), std::string::npos) << *failure;
    EXPECT_EQ(pixel(made, 25, 25), pixel(shot, 25, 25));
    EXPECT_EQ(pixel(expected, 25, 25), pixel(golden, 25, 25));
    // Red where they differ, grey where they agree.
    const Uint32 differs = pixel(difference, 25, 25);
    const Uint32 agrees = pixel(difference, 5, 5);
    EXPECT_GT(differs >> 16 & 0xff, 200u);
    EXPECT_EQ(differs >> 8 & 0xff, 0u);
    EXPECT_EQ(agrees >> 16 & 0xff, agrees & 0xff);
    EXPECT_GT(agrees & 0xff, 150u);

    writePicture(shot, false);
    EXPECT_EQ(test::matchPicture(golden, shot, results, "spot"), std::nullopt);
    EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(fs::exists(difference));

    // A missing golden says so and still leaves the picture made.
    const auto missing = test::matchPicture(work.path() / "none.png", shot, results, "none");
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find("is missing"), std::string::npos);
    EXPECT_TRUE(fs::exists(results / "none.actual.png"));
}

}  // namespace
}  // namespace maros

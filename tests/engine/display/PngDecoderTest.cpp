/*
 * Checks PngDecoder against SDL_image, which serves as the reference, and then two ways in which
 * pictures decoded ahead reach the texture cache. Good pictures must come out with the same size
 * and bytes, while damaged, absent or oversized ones must give an error text instead of pixels.
 * The cache tests put pictures into the test engine's resource folder and count textures and
 * logged errors. Their order of calls matters: the early decoding must stay silent about a bad
 * picture, and the later load of that picture must report it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/PictureDecodes.h"
#include "engine/display/PictureFile.h"
#include "engine/display/PngDecoder.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureCache.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

const std::filesystem::path resources = MAROS_RESOURCE_DIR;

// Pictures of the kinds the app ships: drawn with alpha, a photo-like background, a small
// icon, a skeleton page.
const char* const pictures[] = {"GFX/interface/back_gradchoose.png", "GFX/interface/panel_user.png",
                                "GFX/interface/scroll_red.png",
                                "GFX/characters/char02/skeleton.png"};

TEST(PngDecoder, GivesThePixelsOfTheAppsOwnLoader) {
    for (const char* file : pictures) {
        SDL_Surface* loaded = IMG_Load((resources / file).string().c_str());
        ASSERT_NE(loaded, nullptr) << file;
        // RGBA32 names the byte order in memory (R, G, B, A on any machine), so the rows can be
        // compared with memcmp whatever format the loader chose.
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        auto ours = PngDecoder::decode(resources / file, {8192, 8192});
        ASSERT_TRUE(ours.ok()) << ours.error();
        ASSERT_EQ(ours->width, theirs->w) << file;
        ASSERT_EQ(ours->height, theirs->h) << file;
        bool same = true;
        // Rows are compared one at a time because the surface steps by its pitch, which may exceed
        // width * 4, while the decoder's buffer has no gap between rows. The first differing row
        // ends the loop.
        for (int y = 0; y < theirs->h && same; ++y) {
            same = std::memcmp(ours->rgba.get() + static_cast<std::size_t>(y) * ours->width * 4,
                               static_cast<const std::uint8_t*>(theirs->pixels) + y * theirs->pitch,
                               static_cast<std::size_t>(ours->width) * 4) == 0;
        }
        EXPECT_TRUE(same) << file;
        SDL_FreeSurface(theirs);
    }
}

TEST(PngDecoder, RefusesDamagedAndOversizedPicturesWithTheFilesName) {
    test::TempDir folder("maros-png");
    std::ofstream(folder.path() / "garbage.png") << std::string(300, 'x');
    // The limit is far below the picture's size, so this checks the refusal on size with a file
    // that decodes well under the 8192 limit above.
    const auto big = PngDecoder::decode(resources / pictures[0], {64, 64});
    ASSERT_FALSE(big.ok());
    EXPECT_NE(big.error().find("larger than the 64 x 64"), std::string::npos) << big.error();
    // The first file exists but holds no PNG data, the second was not written at all. Either error
    // must name its file.
    for (const char* name : {"garbage.png", "absent.png"}) {
        const auto decoded = PngDecoder::decode(folder.path() / name, {8192, 8192});
        ASSERT_FALSE(decoded.ok()) << name;
        EXPECT_NE(decoded.error().find(name), std::string::npos) << decoded.error();
    }
}

TEST(TextureCache, PreloadedPicturesAreTheOnesLoadGivesAndFailuresAreLeftToLoad) {
    test::TestEngine engine;
    std::filesystem::create_directories(engine.resources() / "GFX");
    std::filesystem::copy_file(resources / pictures[1], engine.resources() / "GFX/a.png");
    std::filesystem::copy_file(resources / pictures[2], engine.resources() / "GFX/b.png");
    std::ofstream(engine.resources() / "GFX/broken.png") << "not a picture";
    std::vector<std::string> errors;
    // Messages of other levels are dropped, so that the counts below speak of errors alone.
    LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) {
            errors.push_back(message);
        }
    });
    TextureCache& cache = engine->textures();
    // Counts are taken relative to this, so textures the cache may hold already do not matter.
    const std::size_t before = cache.size();
    // Four names give two textures: the repeated a.png adds nothing, and the broken picture is
    // passed over without a message.
    cache.preload({"GFX/a.png", "GFX/b.png", "GFX/a.png", "GFX/broken.png"});
    EXPECT_EQ(cache.size(), before + 2) << "the two good pictures, once each";
    EXPECT_TRUE(errors.empty()) << "a failure is told by load, once";
    const auto a = cache.load("GFX/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.size(), before + 2) << "load found it made";
    int w = 0;
    int h = 0;
    // The texture must have the size of the source file, which shows that the name a.png leads to
    // the picture copied there.
    SDL_QueryTexture(a->sdl(), nullptr, nullptr, &w, &h);
    SDL_Surface* file = IMG_Load((resources / pictures[1]).string().c_str());
    EXPECT_EQ(w, file->w);
    EXPECT_EQ(h, file->h);
    SDL_FreeSurface(file);
    // The error list was still empty after preload, so the single entry expected next comes from
    // the loads, and it names the broken file.
    EXPECT_EQ(cache.load("GFX/broken.png"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];
    setLogSink(previous);
}

// Pictures decoded before the renderer existed (the first layout's, at the engine's start):
// the first load makes their textures; one too large for the renderer or damaged is left to
// load, which says why.
TEST(TextureCache, PicturesDecodedAheadAreTakenAtTheFirstLoad) {
    test::TestEngine engine;
    std::filesystem::create_directories(engine.resources() / "GFX");
    std::filesystem::copy_file(resources / pictures[1], engine.resources() / "GFX/a.png");
    std::ofstream(engine.resources() / "GFX/broken.png") << "not a picture";
    std::vector<std::string> errors;
    LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) {
            errors.push_back(message);
        }
    });
    TextureCache& cache = engine->textures();
    const std::size_t before = cache.size();
    // The cache takes ownership of the decodes. Their size limit is asked for with a null
    // renderer, as at a start where none exists yet.
    cache.adoptDecodes(std::make_unique<PictureDecodes>(
        engine.resources(), std::vector<std::string>{"GFX/a.png", "GFX/broken.png"},
        largestTexture(nullptr)));
    // One load of a.png settles the whole adopted batch: the count rises by 1, not 2, and
    // broken.png has caused no error by the check below.
    const auto a = cache.load("GFX/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.size(), before + 1) << "only the good picture was made ahead";
    SDL_Surface* file = IMG_Load((resources / pictures[1]).string().c_str());
    int w = 0;
    int h = 0;
    SDL_QueryTexture(a->sdl(), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, file->w);
    EXPECT_EQ(h, file->h);
    SDL_FreeSurface(file);
    EXPECT_TRUE(errors.empty());
    // Asking for the broken picture by name is what brings out its error, exactly one.
    EXPECT_EQ(cache.load("GFX/broken.png"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.png"), std::string::npos) << errors[0];
    setLogSink(previous);
}

}  // namespace
}  // namespace maros

/*
 * Checks that a picture's size is read from its file header and that a picture over the limit is
 * refused on that size. The helpers write either real encoded pictures or bare headers that claim
 * a size with no pixels behind them. The tests put these in the engine's GFX folder, then ask for
 * the size, load against a limit, or go through the texture cache and collect what it logs.
 */
#include "engine/display/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/TextureCache.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

// The checksum PNG uses for its chunks, worked out bit by bit without a table. Bytes are taken as
// unsigned so that values from 0x80 up are not sign-extended into the upper bits.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) {
            // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Most significant byte first, as PNG stores its numbers: 100000 is 0x000186A0 and becomes 00 01
// 86 A0.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A PNG whose well-formed header (CRC included) states the size; no picture data follows, so
// only a decoder that believes the header allocates anything.
void writePngHeader(const fs::path& file, std::uint32_t w, std::uint32_t h) {
    // The checksum covers the chunk's type and its data but not the length, which is why "IHDR" is
    // part of `data` while the length written is 13, not 17. The explicit string lengths keep the
    // zero bytes, where a plain literal would end at the first one.
    const std::string data = "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    std::ofstream(file, std::ios::binary)
        << std::string("\x89PNG\r\n\x1A\n", 8) << be32(13) << data << be32(crc32(data));
}

// A JPEG that is only its start, one comment segment and a baseline frame header.
void writeJpegHeader(const fs::path& file, int w, int h) {
    // The comment segment makes a reader step over something before it reaches the frame header.
    std::string bytes("\xFF\xD8\xFF\xFE\x00\x04hi\xFF\xFF\xC0\x00\x11\x08", 14);
    // Height comes before width, in two bytes each, so neither can go past 65535.
    bytes += {static_cast<char>(h >> 8), static_cast<char>(h), static_cast<char>(w >> 8),
              static_cast<char>(w)};
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    std::ofstream(file, std::ios::binary) << bytes;
}

void writeRealPicture(const fs::path& file, int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    if (jpeg) {
        IMG_SaveJPG(s, file.string().c_str(), 90);
    } else {
        IMG_SavePNG(s, file.string().c_str());
    }
    SDL_FreeSurface(s);
}

// GoogleTest builds a new fixture, and so a new engine, for each test. A file written through
// `at("x.png")` is the one the texture cache loads as "GFX/x.png".
class PictureFiles : public ::testing::Test {
  protected:
    fs::path at(const std::string& name) const { return engine.resources() / "GFX" / name; }
    test::TestEngine engine;
};

TEST_F(PictureFiles, HeadersGiveTheSizeWithoutDecoding) {
    writeRealPicture(at("real.png"), 37, 5, false);
    writeRealPicture(at("real.jpg"), 40, 24, true);
    writePngHeader(at("claims.png"), 100000, 100000);
    writeJpegHeader(at("claims.jpg"), 60000, 20000);
    std::ofstream(at("text.png")) << "not a picture";
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> size;
    };
    // Decoding 100000 x 100000 at four bytes a pixel would take 40 GB, so an answer here has to
    // come from the header. Text under a picture's name and an absent file both give no size.
    for (const Case& c :
         {Case{"real.png", {{37, 5}}}, Case{"real.jpg", {{40, 24}}},
          Case{"claims.png", {{100000, 100000}}}, Case{"claims.jpg", {{60000, 20000}}},
          Case{"text.png", std::nullopt}, Case{"absent.png", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        const std::optional<PictureSize> size = pictureSizeOf(at(c.name));
        // Must be an assertion that stops the test: the block below reads `c.size` after testing
        // only `size`.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->first);
            EXPECT_EQ(size->height, c.size->second);
        }
    }
}

TEST_F(PictureFiles, PicturesLargerThanATextureAreRefusedByTheirHeader) {
    // Without a renderer to ask, a fixed limit applies.
    EXPECT_EQ(largestTexture(nullptr).width, 8192);
    const PictureSize largest = largestTexture(engine->sdlRenderer());
    // The real limit depends on the renderer, so only a lower bound is checked.
    EXPECT_GE(largest.width, 2048);
    writePngHeader(at("huge.png"), 100000, 100000);
    writePngHeader(at("wide.png"), 20000, 20000);
    writeJpegHeader(at("huge.jpg"), 65000, 65000);
    for (const char* name : {"huge.png", "wide.png", "huge.jpg"}) {
        SCOPED_TRACE(name);
        Result<SDL_Surface*> loaded = loadPicture(at(name), largest);
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(name), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find("larger than"), std::string::npos) << loaded.error();
    }

    // At the limit a picture loads; one pixel more and it is refused.
    writeRealPicture(at("edge.png"), 64, 16, false);
    // The limit is inclusive, and each side counts on its own: 64 x 16 passes {64, 16}, but one
    // less in either width or height refuses it.
    Result<SDL_Surface*> edge = loadPicture(at("edge.png"), {64, 16});
    ASSERT_TRUE(edge) << edge.error();
    // A loaded surface belongs to the caller, who has to free it.
    SDL_FreeSurface(*edge);
    EXPECT_FALSE(loadPicture(at("edge.png"), {63, 16}));
    EXPECT_FALSE(loadPicture(at("edge.png"), {64, 15}));
}

TEST_F(PictureFiles, TheTextureCacheLogsARefusedPictureAndDrawsNothing) {
    writePngHeader(at("huge.png"), 100000, 100000);
    std::vector<std::string> errors;
    // The sink holds a reference to the local `errors`, so it must not outlive this test.
    LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) {
            errors.push_back(message);
        }
    });
    EXPECT_EQ(engine->textures().load("GFX/huge.png"), nullptr);
    // Restored before the assertion below, which would leave the test early on failure with the
    // local sink still installed.
    setLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GFX/huge.png"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("100000 x 100000"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace maros

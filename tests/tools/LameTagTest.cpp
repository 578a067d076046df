/*
 * Tests reading and extending the trim values an MP3 carries in its LAME tag, and checks the
 * effect through the real decoder. The fixture opens the decoder session once for the suite and
 * loads a fresh copy of one sound before each of its tests, so a test may change the bytes freely.
 * Decoding goes through SDL_mixer, which needs that open session.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tools/DecoderSession.h"
#include "tools/synth/LameTag.h"

namespace maros {
namespace {

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LameTagFile : public testing::Test {
  protected:
    static void SetUpTestSuite() { openError_ = DecoderSession::open(); }
    static void TearDownTestSuite() { DecoderSession::close(); }
    void SetUp() override {
        ASSERT_EQ(openError_, "");
        mp3_ = readFile(std::string(MAROS_RESOURCE_DIR) + "/SFX/select.mp3");
        ASSERT_FALSE(mp3_.empty()) << "SFX/select.mp3 was not built";
    }
    static long decodedFrames(std::vector<unsigned char>& mp3) {
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromMem(mp3.data(), static_cast<int>(mp3.size())), 1);
        if (!chunk) {
            return -1;
        }
        // SDL_mixer converts the sound to the open device's format, and 4 bytes make one frame of
        // 16-bit stereo. Another sample format or a resampling device would skew the count.
        const long frames = chunk->alen / 4;
        Mix_FreeChunk(chunk);
        return frames;
    }
    static inline std::string openError_;
    std::vector<unsigned char> mp3_;
};

TEST_F(LameTagFile, ExtendingMakesTheDecoderDropThatManyFramesAtEachEnd) {
    const auto before = LameTag::read(mp3_);
    ASSERT_TRUE(before.has_value());
    const long frames = decodedFrames(mp3_);
    ASSERT_GT(frames, 1000);
    // extend answers with a value when it refuses and with nothing on success; 300 at both ends
    // makes the 600 below.
    ASSERT_FALSE(LameTag::extend(mp3_, 300).has_value());
    const auto after = LameTag::read(mp3_);
    EXPECT_EQ(after->delay, before->delay + 300);
    EXPECT_EQ(after->padding, before->padding + 300);
    // The decoder trusts the rewritten tag (its checksum is valid) and trims 600 frames more.
    EXPECT_EQ(decodedFrames(mp3_), frames - 600);
}

TEST_F(LameTagFile, RefusesToOverflowTheTwelveBitFields) {
    const auto original = mp3_;
    // Twelve bits hold at most 4095, so 4000 more cannot fit once a field already exceeds 95.
    EXPECT_TRUE(LameTag::extend(mp3_, 4000).has_value());
    EXPECT_EQ(mp3_, original) << "a refused change leaves the data as it was";
}

TEST(LameTag, ReportsDataWithoutATag) {
    std::vector<unsigned char> junk(2000, 0x55);
    EXPECT_FALSE(LameTag::read(junk).has_value());
    EXPECT_TRUE(LameTag::extend(junk, 10).has_value());
}

}  // namespace
}  // namespace maros

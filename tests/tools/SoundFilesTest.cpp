// The delivered sound files, as the app will load them: decoded by SDL_mixer from the
// resource folder that the build filled from assets/SFX/sounds.txt.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "tools/DecoderSession.h"
#include "tools/LoopJoin.h"
#include "tools/synth/Manifest.h"

namespace maros {
namespace {

const std::string kManifest = std::string(MAROS_SOURCE_DIR) + "/assets/SFX/sounds.txt";

// Called while the tests are being registered, where an assertion has no test to fail. A manifest
// that does not load therefore yields no entries here, and its error message is shown by
// EveryLineNamesARecipeOfItsKind.
std::vector<Manifest::Entry> manifestEntries() {
    auto loaded = Manifest::load(kManifest);
    if (auto* entries = std::get_if<std::vector<Manifest::Entry>>(&loaded)) {
        return *entries;
    }
    return {};
}

}  // namespace

// Stands outside the unnamed namespace because googletest finds it by argument-dependent lookup,
// which does not search an unnamed namespace for a type declared outside it.
void PrintTo(const Manifest::Entry& entry, std::ostream* out) {
    *out << entry.path;
}

namespace {

struct Range {
    double minSeconds, maxSeconds;
};

// Bounds on playing time for each kind of sound, both ends included. A kind without a case falls
// through to {0, 0}, which a sound of at least one frame cannot meet.
Range expectedLength(RecipeBook::Kind kind) {
    switch (kind) {
        case RecipeBook::Kind::Effect:
            return {0.05, 4.5};
        case RecipeBook::Kind::Voice:
            return {0.15, 2.0};
        case RecipeBook::Kind::Music:
            return {30.0, 90.0};
        case RecipeBook::Kind::Ambience:
            return {20.0, 90.0};
    }
    return {0, 0};
}

class SoundFile : public testing::TestWithParam<Manifest::Entry> {
  protected:
    // The decoder is opened once per suite, not per file. An assertion here would not stop the
    // tests one by one, so the error text is kept and SetUp checks it; an empty string means
    // success.
    static void SetUpTestSuite() { openError_ = DecoderSession::open(); }
    static void TearDownTestSuite() { DecoderSession::close(); }

    void SetUp() override {
        ASSERT_EQ(openError_, "");
        const std::string path = std::string(MAROS_RESOURCE_DIR) + "/" + GetParam().path;
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " was not built";
        chunk_ = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk_, nullptr) << path << ": " << Mix_GetError();
        // The chunk is read as interleaved 16-bit stereo, 4 bytes a frame: one second at 44.1 kHz
        // is 176400 bytes, or 44100 frames. If the session opened another format, this count and
        // the sample pointer would both be wrong.
        frames_ = chunk_->alen / 4;
        // Points into the chunk's own buffer, so it is valid only until TearDown frees the chunk.
        samples_ = reinterpret_cast<const std::int16_t*>(chunk_->abuf);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when the chunk may not have been
        // loaded.
        if (chunk_) {
            Mix_FreeChunk(chunk_);
        }
    }

    double seconds() const { return static_cast<double>(frames_) / 44100.0; }

    static inline std::string openError_;
    Mix_Chunk* chunk_ = nullptr;
    std::size_t frames_ = 0;
    const std::int16_t* samples_ = nullptr;
};

TEST_P(SoundFile, LastsAsLongAsItsKindAndNeverClips) {
    const Range range = expectedLength(GetParam().kind);
    EXPECT_GE(seconds(), range.minSeconds);
    EXPECT_LE(seconds(), range.maxSeconds);
    int peak = 0;
    // Two samples a frame, so this covers both channels.
    for (std::size_t i = 0; i < 2 * frames_; ++i) {
        // The absolute value is taken as int because -32768 has no positive counterpart in 16
        // bits.
        peak = std::max(peak, std::abs(static_cast<int>(samples_[i])));
    }
    // Below 0 dBFS with a margin for the decoder's rounding: a clipped decode sits at 32767.
    EXPECT_LT(peak, 32000) << "peak " << peak;
    // 300 of 32768 is about -41 dBFS.
    EXPECT_GT(peak, 300) << "nearly silent";
}

// A suite of its own, so that the join test is instantiated for looping entries only; loading and
// freeing come from SoundFile.
class LoopingSoundFile : public SoundFile {};

TEST_P(LoopingSoundFile, JoinsWithoutAClick) {
    for (int channel = 0; channel < 2; ++channel) {
        // The accessor picks one channel out of the interleaved data: frame 10 of channel 1 is
        // samples_[21].
        const auto result = LoopJoin::judge(
            [&](std::size_t i) { return static_cast<double>(samples_[2 * i + channel]); }, frames_,
            2205, 1.5, 8.0);
        EXPECT_TRUE(result.ok()) << "channel " << channel << ": " << result.describe();
    }
}

// The decoded file is the rendered sound, frame for frame: as long, and aligned at its start
// and its end. For a loop this proves that the decoder drops exactly the encoder's delay and
// the wrap-around context (so the seamless rendered loop stays seamless); the rendered loop's
// own join is tested with the synthesiser.
TEST_P(SoundFile, DecodesToItsRenderingFrameForFrame) {
    const auto rendered = RecipeBook::standard().render(GetParam().recipe);
    ASSERT_TRUE(rendered.has_value());
    if (RecipeBook::loops(GetParam().kind)) {
        ASSERT_EQ(frames_, rendered->frames());
    } else {
        // A one-shot's length ends where its tail falls below a threshold, which rounding in
        // another build of the synthesiser may move by a few frames.
        ASSERT_NEAR(static_cast<double>(frames_), static_cast<double>(rendered->frames()), 32.0);
    }
    // At most half the common length, so the windows at the start and the end do not overlap in a
    // short sound. With 2205 common frames the window is 1102.
    const std::size_t window =
        std::min<std::size_t>(4096, std::min(frames_, rendered->frames()) / 2);
    // Finds the shift at which the rendering best matches the decoded left channel. Decoded audio
    // that starts 10 frames late equals the rendering at i - 10, so it gives a lag of -10.
    auto bestLag = [&](std::size_t from) {
        int best = 0;
        double bestScore = -2.0;
        for (int lag = -48; lag <= 48; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            // Leaving out 48 frames on each side keeps i + lag inside the window for lags from -48
            // to 48. At from = 0 the earliest frame read from the rendering is 48 - 48 = 0.
            for (std::size_t i = from + 48; i < from + window - 48; ++i) {
                const double x = samples_[2 * i] / 32768.0;
                const double y =
                    rendered->at(static_cast<std::size_t>(static_cast<long>(i) + lag), 0);
                xy += x * y, xx += x * x, yy += y * y;
            }
            // Normalised correlation, between -1 and 1 whatever the two levels are; the small term
            // avoids dividing by zero in silence. As bestScore starts at -2, the first lag is
            // accepted.
            const double score = xy / std::sqrt(xx * yy + 1e-18);
            if (score > bestScore) {
                bestScore = score, best = lag;
            }
        }
        return std::pair{best, bestScore};
    };
    const std::size_t common = std::min(frames_, rendered->frames());
    // The end is checked as well because frames lost or added in the middle leave the start
    // aligned and shift only what follows.
    for (std::size_t from : {std::size_t{0}, common - window}) {
        const auto [lag, score] = bestLag(from);
        EXPECT_EQ(lag, 0) << "misaligned at frame " << from;
        EXPECT_GT(score, 0.8) << "unlike its rendering at frame " << from;
    }
}

// Googletest accepts only letters, digits and underscores in test names, and they must be unique.
// The leading "SFX/" is cut off, so SFX/music/amb-wind.mp3 becomes music_amb_wind_mp3. Paths that
// differ only in punctuation would collide.
std::string testName(const testing::TestParamInfo<Manifest::Entry>& info) {
    std::string name = info.param.path.substr(4);
    for (char& c : name) {
        // The character functions are undefined for negative values, which a plain char may hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

std::vector<Manifest::Entry> loopEntries() {
    std::vector<Manifest::Entry> loops;
    for (const auto& entry : manifestEntries()) {
        if (RecipeBook::loops(entry.kind)) {
            loops.push_back(entry);
        }
    }
    return loops;
}

// A loop appears in both suites: here for its length, peak and rendering, and below for its join.
INSTANTIATE_TEST_SUITE_P(Manifest, SoundFile, testing::ValuesIn(manifestEntries()), testName);
INSTANTIATE_TEST_SUITE_P(Manifest, LoopingSoundFile, testing::ValuesIn(loopEntries()), testName);

TEST(SoundManifest, ListsEveryFileTheAppPlays) {
    std::vector<std::string> expected = {"SFX/music/overworld.mp3",
                                         "SFX/select.mp3",
                                         "SFX/starsnd.mp3",
                                         "SFX/dragon.mp3",
                                         "SFX/taiko.mp3",
                                         "SFX/victory.mp3",
                                         "SFX/maru.mp3",
                                         "SFX/wrong.mp3",
                                         "SFX/bam.mp3",
                                         "SFX/step.mp3",
                                         "SFX/step1.mp3",
                                         "SFX/step2.mp3",
                                         "SFX/fall.mp3",
                                         "SFX/punch.mp3",
                                         "SFX/flagplant.mp3",
                                         "SFX/drop.mp3",
                                         "SFX/open.mp3",
                                         "SFX/whistle.mp3",
                                         "SFX/bang.mp3",
                                         "SFX/ouch-m.mp3",
                                         "SFX/die-m.mp3",
                                         "SFX/ouch-f.mp3",
                                         "SFX/die-f.mp3",
                                         "SFX/stamp.mp3"};
    for (int i = 1; i <= 9; ++i) {
        expected.push_back("SFX/ouch-y" + std::to_string(i) + ".mp3");
        expected.push_back("SFX/die-y" + std::to_string(i) + ".mp3");
    }
    for (const char* name : {"itsuki",
                             "murky",
                             "shari",
                             "takoto",
                             "summer",
                             "autumn",
                             "winter",
                             "boss1",
                             "boss2",
                             "fest",
                             "dragon",
                             "amb-forest-noon",
                             "amb-forest-morning",
                             "amb-night-cricket",
                             "amb-night-frogs",
                             "amb-coyote-forest",
                             "amb-semi",
                             "amb-rain1",
                             "amb-rain2",
                             "amb-forest-rain",
                             "amb-crows",
                             "amb-wind",
                             "amb-blizzard"}) {
        expected.push_back(std::string("SFX/music/") + name + ".mp3");
    }
    // A set, so a path listed twice counts once in the size comparison below.
    std::set<std::string> listed;
    for (const auto& entry : manifestEntries()) {
        listed.insert(entry.path);
    }
    for (const auto& path : expected) {
        EXPECT_TRUE(listed.count(path)) << path << " is missing from " << kManifest;
    }
    // The expected paths are all different, 24 + 18 + 23 = 65 of them. Once each is found, an
    // equal count means that nothing else is listed. A new sound has to be added both here and to
    // the manifest.
    EXPECT_EQ(listed.size(), expected.size()) << "the manifest lists files the app never plays";
}

// Sounds cut short by the screen that plays them unless they end in time.
TEST(SoundTiming, TheStageClearFanfareEndsBeforeTheBattleStopsItsChannels) {
    // This test does not use the SoundFile fixture, so it opens and closes the decoder itself.
    const std::string openError = DecoderSession::open();
    ASSERT_EQ(openError, "");
    Mix_Chunk* chunk = Mix_LoadWAV((std::string(MAROS_RESOURCE_DIR) + "/SFX/victory.mp3").c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // The battle leaves, stopping every channel, 1800 ms after the fanfare starts.
    EXPECT_LE(chunk->alen / 4, 44100u * 18 / 10);
    Mix_FreeChunk(chunk);
    DecoderSession::close();
}

TEST(SoundManifest, EveryLineNamesARecipeOfItsKind) {
    auto loaded = Manifest::load(kManifest);
    // The message is evaluated only if the assertion fails. That matters because asking for the
    // string while the variant holds entries would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<Manifest::Entry>>(loaded))
        << std::get<std::string>(loaded);
    for (const auto& entry : std::get<0>(loaded)) {
        const auto* recipe = RecipeBook::standard().find(entry.recipe);
        // Fatal, since the next line reads through the pointer.
        ASSERT_NE(recipe, nullptr) << entry.path << ": no recipe " << entry.recipe;
        EXPECT_EQ(recipe->kind, entry.kind) << entry.path;
    }
}

}  // namespace
}  // namespace maros

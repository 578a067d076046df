#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"

namespace maros {
namespace {

const std::filesystem::path resources = MAROS_RESOURCE_DIR;
const std::filesystem::path fixtures = MAROS_FIXTURE_DIR;

// The real mixer on SDL's dummy device (the test programs set it), opened as the app opens it.
class MixerDecode : public ::testing::Test {
  protected:
    Audio audio{std::make_unique<MixerBackend>(), resources};
};

TEST_F(MixerDecode, DecodesEveryByteAsTheMixersOwnLoader) {
    ASSERT_GT(audio.channelCount(), 0) << "the dummy device opened";
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // A mono effect (widened to the device's two channels) and the long stereo music.
    for (const char* file : {"SFX/select.mp3", "SFX/music/overworld.mp3"}) {
        const std::string path = (resources / file).string();
        Mix_Chunk* theirs = Mix_LoadWAV(path.c_str());
        ASSERT_NE(theirs, nullptr) << file;
        auto ours = Mp3Decoder::decode(path, {format, channels, rate});
        ASSERT_TRUE(ours.ok()) << ours.error();
        ASSERT_EQ(ours->size(), theirs->alen) << file;
        EXPECT_EQ(std::memcmp(ours->data(), theirs->abuf, theirs->alen), 0) << file;
        Mix_FreeChunk(theirs);
    }
}

TEST_F(MixerDecode, AFileThatIsNoMp3FailsWithAMessage) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("maros-decode-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "noise.mp3") << std::string(5000, 'x');
    std::ofstream(folder / "empty.mp3");
    for (const char* name : {"noise.mp3", "empty.mp3", "absent.mp3"}) {
        auto decoded = Mp3Decoder::decode((folder / name).string(), {AUDIO_S16SYS, 2, 44100});
        EXPECT_FALSE(decoded.ok()) << name;
        EXPECT_FALSE(decoded.error().empty()) << name;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(MixerDecode, SoundsDecodedInTheBackgroundAllLoadAndAnEarlyPlayWaitsForItsSound) {
    std::vector<std::string> errors;
    LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) {
            errors.push_back(message);
        }
    });
    const std::vector<std::string_view> files = {"SFX/music/overworld.mp3", "SFX/select.mp3",
                                                 "SFX/taiko.mp3", "SFX/no-such-sound.mp3",
                                                 "SFX/select.mp3"};
    std::vector<SoundHandle> sounds = audio.loadInBackground(files);
    ASSERT_EQ(sounds.size(), files.size());
    EXPECT_EQ(sounds[1], sounds[4]) << "one sound for one path";
    EXPECT_EQ(audio.load("SFX/taiko.mp3"), sounds[2]) << "a pending sound is shared too";

    // Played at once: waits for the decode rather than playing nothing.
    EXPECT_GT(audio.play(sounds[0]), 0);
    EXPECT_FALSE(audio.loading());
    for (std::size_t i : {0u, 1u, 2u}) {
        EXPECT_TRUE(sounds[i]->loaded()) << files[i];
        EXPECT_FALSE(sounds[i]->pending()) << files[i];
    }
    EXPECT_FALSE(sounds[3]->loaded()) << "a missing file plays as silence";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no-such-sound.mp3"), std::string::npos) << errors[0];
    setLogSink(previous);
}

TEST_F(MixerDecode, ASoundLetGoWhileDecodingIsReleasedWhenItLands) {
    {
        std::vector<SoundHandle> sounds = audio.loadInBackground({"SFX/select.mp3"});
        ASSERT_TRUE(audio.loading());
    }
    audio.finishLoading();
    // Nothing holds it: a new load decodes afresh, and plays.
    SoundHandle again = audio.load("SFX/select.mp3");
    EXPECT_TRUE(again->loaded());
    EXPECT_GT(audio.play(again), 0);
}

// SFX/select.mp3 with its Info frame claiming 2^31 - 1 frames: the decoder reserved that much
// on the strength of the claim and the worker ended the process with std::bad_alloc.
TEST_F(MixerDecode, AnInfoFrameClaimingDaysOfSoundDecodesWhatIsThere) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const std::string damaged = (fixtures / "audio/length-claims-days.mp3").string();
    const auto ours = Mp3Decoder::decode(damaged, {format, channels, rate});
    const auto intact =
        Mp3Decoder::decode((resources / "SFX/select.mp3").string(), {format, channels, rate});
    ASSERT_TRUE(ours.ok()) << ours.error();
    ASSERT_TRUE(intact.ok()) << intact.error();
    // The same frames; only the encoder's trimming, which the damaged frame no longer gives,
    // is left on.
    EXPECT_GE(ours->size(), intact->size());
    EXPECT_LT(ours->size(), intact->size() * 2);

    // An absolute path is taken as it is.
    std::vector<SoundHandle> sounds = audio.loadInBackground({damaged});
    audio.finishLoading();
    EXPECT_TRUE(sounds[0]->loaded());
    EXPECT_GT(audio.play(sounds[0]), 0);
}

// Decodes off the app's thread like the mixer, for the recording device; what each file does
// is set by its name.
class ScriptedDecodeBackend final : public AudioBackend {
  public:
    bool open(int channels) override { return inner_.open(channels); }
    int channelCount() const override { return inner_.channelCount(); }
    std::optional<SampleId> load(const std::string& path) override { return inner_.load(path); }
    bool decodesOffThread() const override { return true; }
    std::unique_ptr<Decoded> decode(const std::string& path) const override {
        ++*decodes;
        if (path.ends_with("throws.mp3")) {
            throw std::bad_alloc();
        }
        if (path.ends_with("slow.mp3")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        return std::make_unique<Decoded>();
    }
    std::optional<SampleId> adopt(const std::string& path, std::unique_ptr<Decoded>) override {
        ++adopted;
        return inner_.load(path);
    }
    void release(SampleId sample) override { inner_.release(sample); }
    bool play(int channel, SampleId sample, int loops) override {
        return inner_.play(channel, sample, loops);
    }
    void stop(int channel) override { inner_.stop(channel); }
    bool isPlaying(int channel) const override { return inner_.isPlaying(channel); }
    void setChannelVolume(int channel, double volume) override {}
    void setMasterVolume(double volume) override {}

    // Outlives the backend, for a test that lets the audio go while files are decoded.
    std::shared_ptr<std::atomic<int>> decodes = std::make_shared<std::atomic<int>>(0);
    int adopted = 0;

  private:
    RecordingBackend inner_{false};
};

TEST(BackgroundDecode, ADecodeThatThrowsLeavesThatSoundSilentAndTheRestLoaded) {
    std::vector<std::string> errors;
    LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) {
            errors.push_back(message);
        }
    });
    auto owned = std::make_unique<ScriptedDecodeBackend>();
    ScriptedDecodeBackend& backend = *owned;
    Audio audio(std::move(owned), resources);
    std::vector<SoundHandle> sounds =
        audio.loadInBackground({"SFX/a.mp3", "SFX/throws.mp3", "SFX/b.mp3"});
    for (int frame = 0; frame < 100 && audio.loading(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.advance(1000.0 / 60.0);
    }
    ASSERT_FALSE(audio.loading()) << "the decoding is seen to finish";
    EXPECT_TRUE(sounds[0]->loaded());
    EXPECT_FALSE(sounds[1]->loaded());
    EXPECT_FALSE(sounds[1]->pending());
    EXPECT_TRUE(sounds[2]->loaded());
    EXPECT_EQ(backend.adopted, 2) << "the failed file is not loaded again on the app's thread";
    EXPECT_EQ(audio.play(sounds[1]), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("throws.mp3"), std::string::npos) << errors[0];
    setLogSink(previous);
}

TEST(BackgroundDecode, TheAudioGoesWhileFilesAreStillBeingDecoded) {
    std::vector<SoundHandle> sounds;
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i) {
        files.push_back("SFX/" + std::to_string(i) + "-slow.mp3");
    }
    const std::vector<std::string_view> paths(files.begin(), files.end());
    std::shared_ptr<std::atomic<int>> decodes;
    {
        auto owned = std::make_unique<ScriptedDecodeBackend>();
        decodes = owned->decodes;
        Audio audio(std::move(owned), resources);
        sounds = audio.loadInBackground(paths);
        ASSERT_TRUE(audio.loading());
    }
    // Only the files begun before it went (one each for at most eight workers) were decoded.
    EXPECT_LE(decodes->load(), 8);
    for (const SoundHandle& sound : sounds) {
        EXPECT_FALSE(sound->loaded());
    }
    sounds.clear();  // the handles outlive the audio and let go safely
}

}  // namespace
}  // namespace maros

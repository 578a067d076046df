#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/core/Log.h"

namespace maros {
namespace {

const std::filesystem::path resources = MAROS_RESOURCE_DIR;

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

}  // namespace
}  // namespace maros

/*
 * Checks channel choice, looping, handle sharing, volumes and fades through Audio's public calls.
 * Most tests write short tones to a temporary folder and pair Audio with a backend that records
 * its calls; time moves when a test calls advance(), so the results do not depend on the clock.
 * The last test uses the mixer backend instead, and is skipped when no channel could be opened.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingBackend.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

// A folder of tiny WAV files: a 16-bit mono tone of the given length.
class SoundFolder {
  public:
    // Needs a running test, because current_test_info() is null outside one. The folder is named
    // after the test, so tests with different names do not share files.
    SoundFolder() {
        path_ =
            fs::temp_directory_path() /
            ("audio-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since the destructor would not have
        // run then.
        fs::remove_all(path_);
        // An ofstream does not make directories, so SFX must exist before addTone() writes a name
        // below it.
        fs::create_directories(path_ / "SFX");
    }
    ~SoundFolder() { fs::remove_all(path_); }

    // Writes a 44-byte WAV header and then the samples. For 20 ms there are 22050 * 20 / 1000 =
    // 441 samples, so the data size is 882 bytes and the RIFF size 36 + 882 = 918.
    void addTone(const std::string& name, int milliseconds) {
        const std::uint32_t rate = 22050;
        const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
        std::ofstream out(path_ / name, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + samples * 2);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(samples * 2);
        for (std::uint32_t i = 0; i < samples; ++i) {
            // A square wave: the sign flips after 25 samples, so a period is 50 samples, or 441 Hz
            // at this rate. The cast keeps the two's complement bits of -3000.
            u16(static_cast<std::uint16_t>((i / 25) % 2 ? 3000 : -3000));
        }
    }

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct Recorded {
    // Owned by the Audio beside it, so it is valid as long as that object lives.
    RecordingBackend* backend;
    std::unique_ptr<Audio> audio;
};

Recorded makeAudio(const fs::path& folder, int channels = 4) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move, which leaves the unique_ptr empty.
    RecordingBackend* raw = backend.get();
    return {raw, std::make_unique<Audio>(std::move(backend), folder, channels)};
}

// In the play options the first number is the channel, with 0 asking for a free one, and the
// second is the loop count, with -1 looping until stopped. A result of 0 means nothing was played.
TEST(Audio, FreeChannelChoiceNeverTakesAReservedChannel) {
    SoundFolder folder;
    folder.addTone("SFX/music.wav", 50);
    folder.addTone("SFX/select.wav", 50);
    auto [recording, audio] = makeAudio(folder.path());
    audio->reserveChannels(1);
    const auto music = audio->load("SFX/music.wav");
    const auto effect = audio->load("SFX/select.wav");

    // Even with channel 1 silent, effects go to 2, 3, 4 and then find nothing free.
    EXPECT_EQ(audio->play(effect, {0, -1}), 2);
    EXPECT_EQ(audio->play(effect, {0, -1}), 3);
    EXPECT_EQ(audio->play(effect, {0, -1}), 4);
    EXPECT_EQ(audio->play(effect), 0);
    EXPECT_FALSE(audio->isPlaying(1));
    // The reserved channel is still playable when asked for by number.
    EXPECT_EQ(audio->play(music, {1, -1}), 1);
    EXPECT_EQ(recording->playingOn(1), folder.path() / "SFX/music.wav");

    audio->stop(3);
    EXPECT_EQ(audio->findFreeChannel(), 3);
    audio->stopAll();
    // Channel 1 is silent too by now, but it stays reserved, so the search starts at 2.
    EXPECT_EQ(audio->findFreeChannel(), 2);
    EXPECT_EQ(audio->playingPerChannel(), std::vector<std::string>(4));
}

TEST(Audio, OneShotEndsWhileALoopGoesOn) {
    SoundFolder folder;
    folder.addTone("a.wav", 20);
    auto [recording, audio] = makeAudio(folder.path());
    const auto sound = audio->load("a.wav");
    EXPECT_EQ(audio->play(sound, {2, 0}), 2);
    EXPECT_EQ(audio->play(sound, {3, -1}), 3);
    // One step of about 16.7 ms ends the one-shot although the file holds 20 ms of sound: with the
    // recording backend the end does not follow the file's length.
    audio->advance(1000.0 / 60);
    EXPECT_FALSE(audio->isPlaying(2));
    EXPECT_TRUE(audio->isPlaying(3));
    // The list counts from 0 and channels from 1, so index 2 is channel 3.
    EXPECT_EQ(audio->playingPerChannel()[2], "a.wav");
}

TEST(Audio, SoundIsLoadedOnceWhileHeldAndMissingFilesPlayAsSilence) {
    SoundFolder folder;
    folder.addTone("b.wav", 20);
    auto [recording, audio] = makeAudio(folder.path());
    const auto first = audio->load("b.wav");
    const auto second = audio->load("b.wav");
    EXPECT_EQ(first, second);
    int loads = 0;
    for (const auto& call : recording->calls()) {
        loads += call.op == "load";
    }
    EXPECT_EQ(loads, 1);

    const auto missing = audio->load("SFX/none.mp3");
    // A missing file still gives a handle, so callers can pass it to play() without a null check.
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->loaded());
    EXPECT_EQ(audio->play(missing), 0);

    audio->play(first, {2, -1});
    audio->dispose(first);
    EXPECT_FALSE(audio->isPlaying(2));
    // Both handles stand for the same sound, so disposing of it through one unloads it for the
    // other as well.
    EXPECT_FALSE(second->loaded());
    // The release is the last call recorded, so the looping channel was stopped before the sound
    // was given back.
    EXPECT_EQ(recording->calls().back().op, "release");
}

TEST(Audio, VolumesAndFades) {
    SoundFolder folder;
    auto [recording, audio] = makeAudio(folder.path());
    EXPECT_DOUBLE_EQ(audio->masterVolume(), 1.0);
    audio->setVolume(1, 0.3);
    audio->setMasterVolume(0.55);
    EXPECT_DOUBLE_EQ(audio->volume(1), 0.3);
    // Channel 0 stands for the master volume, which is kept apart from the volumes of the
    // channels.
    EXPECT_DOUBLE_EQ(audio->volume(0), 0.55);
    EXPECT_DOUBLE_EQ(audio->volume(2), 1.0);
    // Volumes above 1 are cut to 1.
    audio->setVolume(2, 1.7);
    EXPECT_DOUBLE_EQ(audio->volume(2), 1.0);

    // A fade of 500 ms lands exactly on its target after 30 frames and goes no further.
    audio->fadeVolume(1, 0.0, 500);
    const double frame = 1000.0 / 60;
    for (int i = 0; i < 15; ++i) {
        audio->advance(frame);
    }
    // 15 frames are 250 of the 500 ms, so the volume is halfway from 0.3 to 0.
    EXPECT_NEAR(audio->volume(1), 0.15, 1e-9);
    for (int i = 0; i < 20; ++i) {
        audio->advance(frame);
    }
    EXPECT_DOUBLE_EQ(audio->volume(1), 0.0);
    EXPECT_EQ(recording->calls().back().op, "volume");
    EXPECT_DOUBLE_EQ(recording->calls().back().volume, 0.0);

    // Setting a volume while it fades ends the fade.
    audio->fadeVolume(1, 1.0, 1000);
    audio->advance(frame);
    audio->setVolume(1, 0.3);
    // 70 frames are about 1167 ms, longer than the 1000 ms fade, so a fade still running would
    // have reached 1.0 by the end.
    for (int i = 0; i < 70; ++i) {
        audio->advance(frame);
    }
    EXPECT_DOUBLE_EQ(audio->volume(1), 0.3);
}

TEST(Audio, MixerBackendDecodesAndPlaysOnTheDummyDevice) {
    SoundFolder folder;
    folder.addTone("c.wav", 200);
    Audio audio(std::make_unique<MixerBackend>(), folder.path(), 8);
    if (audio.channelCount() == 0) {
        GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    audio.reserveChannels(1);
    const auto sound = audio.load("c.wav");
    ASSERT_TRUE(sound->loaded());
    EXPECT_EQ(audio.play(sound, {0, -1}), 2);
    EXPECT_TRUE(audio.isPlaying(2));
    audio.setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.5);
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_FALSE(audio.load("missing.mp3")->loaded());
}

}  // namespace
}  // namespace maros

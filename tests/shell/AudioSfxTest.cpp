/*
 * Checks the table of sound effects against a backend that records loads and plays. One test loads
 * the table twice and matches every handle to its file, and the other plays an effect while music
 * is running.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "shell/audiosfx.h"

namespace maros {
namespace {

TEST(AudioSfx, EveryHandleIsLoadedOnceForTheWholeRun) {
    auto backend = std::make_unique<RecordingBackend>(/*checkFilesExist=*/false);
    // Audio takes ownership of the backend on the next line, so this pointer is taken first and is
    // valid only while audio lives.
    RecordingBackend* recording = backend.get();
    Audio audio(std::move(backend), "/res");
    AudioSfx sfx;
    EXPECT_EQ(sfx.byName("selectsound"), nullptr);
    EXPECT_TRUE(sfx.load(audio));
    EXPECT_FALSE(sfx.load(audio));

    // A multiset keeps duplicates, so a file loaded twice would count as 2 below.
    std::multiset<std::string> loaded;
    for (const auto& call : recording->calls()) {
        if (call.op == "load") {
            loaded.insert(call.path);
        }
    }
    EXPECT_EQ(loaded.size(), AudioSfx::count);
    std::set<std::string_view> handles;
    for (const auto& [handle, file] : AudioSfx::files()) {
        handles.insert(handle);
        const auto sound = sfx.byName(handle);
        ASSERT_NE(sound, nullptr) << handle;
        EXPECT_EQ(sound->path(), file);
        EXPECT_EQ(loaded.count("/res/" + std::string(file)), 1u) << file;
    }
    EXPECT_EQ(handles.size(), AudioSfx::count);
    EXPECT_EQ(sfx.rightSND->path(), "SFX/maru.mp3");
    // The array counts from 0 but the files from 1, so index 6 is file 7.
    EXPECT_EQ(sfx.ouchy[6]->path(), "SFX/ouch-y7.mp3");
    EXPECT_EQ(sfx.byName("diey9")->path(), "SFX/die-y9.mp3");
    EXPECT_EQ(sfx.byName("diey0"), nullptr);
    EXPECT_EQ(sfx.byName("ouchy10"), nullptr);
}

TEST(AudioSfx, AnEffectDoesNotInterruptTheMusic) {
    Audio audio(std::make_unique<RecordingBackend>(false), "/res");
    // With channel 1 set aside for music, an effect played without naming a channel must land
    // above it.
    audio.reserveChannels(1);
    AudioSfx sfx;
    sfx.load(audio);
    EXPECT_EQ(audio.play(sfx.overworldMusic, {1, -1}), 1);
    const int channel = audio.play(sfx.selectsound);
    EXPECT_GT(channel, 1);
    EXPECT_TRUE(audio.isPlaying(1));
}

}  // namespace
}  // namespace maros

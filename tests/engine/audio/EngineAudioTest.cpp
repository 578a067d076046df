/*
 * Checks how the engine wires up its sound: which backend it picks, that names are resolved below
 * the resources folder, that frames move the fades on, and that the driver's dump shows what
 * plays. The fixture puts two sound files in place before each test, and the tests then go through
 * the engine's own Audio.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/driver/Driver.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

class EngineAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"SFX/music/map.mp3", "SFX/right.mp3"}) {
            // The files hold plain text, not sound. That is enough here because the recording
            // backend does not decode them.
            std::filesystem::create_directories((engine.resources() / name).parent_path());
            std::ofstream(engine.resources() / name) << "sound";
        }
    }
    RecordingBackend& recorder() {
        // The cast gives null for another kind of backend, which tells a recorder from the mixer.
        auto* backend = dynamic_cast<RecordingBackend*>(&engine->audio().backend());
        EXPECT_NE(backend, nullptr) << "headless runs record their sound";
        return *backend;
    }
    test::TestEngine engine;
};

TEST_F(EngineAudio, HeadlessRecordsLoadsFromTheResourcesAndFadesWithTheFrames) {
    Audio& audio = engine->audio();
    audio.reserveChannels(1);
    SoundHandle music = audio.load("SFX/music/map.mp3");
    SoundHandle right = audio.load("SFX/right.mp3");
    EXPECT_EQ(audio.play(music, {1, -1}), 1);
    EXPECT_EQ(audio.play(right), 2);
    audio.fadeVolume(1, 0.0, 500.0);
    // The fade moves on with the engine's frames, and 31 of them are enough to finish its 500 ms.
    for (int i = 0; i < 31; ++i) {
        engine->frame(false);
    }
    EXPECT_EQ(audio.volume(1), 0.0);
    const auto& calls = recorder().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, "open");
    bool loadedFromResources = false;
    for (const auto& call : calls) {
        loadedFromResources =
            loadedFromResources ||
            (call.op == "load" && call.path == (engine.resources() / "SFX/music/map.mp3").string());
    }
    EXPECT_TRUE(loadedFromResources);
}

TEST_F(EngineAudio, DumpListsWhatPlaysPerChannel) {
    Audio& audio = engine->audio();
    audio.reserveChannels(1);
    audio.play(audio.load("SFX/music/map.mp3"), {1, -1});
    audio.play(audio.load("SFX/right.mp3"), {0, -1});
    Driver driver(*engine);
    nlohmann::json dump = nlohmann::json::parse(driver.dumpJson());
    // The keys are channel numbers written as text. Silent channels are left out, so stopping
    // channel 1 below removes its entry instead of leaving an empty one.
    EXPECT_EQ(dump["sounds"], (nlohmann::json{{"1", "SFX/music/map.mp3"}, {"2", "SFX/right.mp3"}}));
    audio.stop(1);
    dump = nlohmann::json::parse(driver.dumpJson());
    EXPECT_EQ(dump["sounds"], (nlohmann::json{{"2", "SFX/right.mp3"}}));
    EXPECT_TRUE(dump["alert"].is_null());
    EXPECT_TRUE(dump["share"].is_null());
}

TEST(EngineAudioChoice, AudioSdlSelectsTheMixerEvenHeadless) {
    test::TempDir docs("maros-docs");
    EngineOptions options;
    options.headless = true;
    options.audio = "sdl";
    options.documentsDir = docs.path().string();
    auto engine = Engine::create(options);
    ASSERT_TRUE(engine);
    // Looks at the backend's type alone, so the result does not tell whether a sound device was
    // opened.
    EXPECT_EQ(dynamic_cast<RecordingBackend*>(&(*engine)->audio().backend()), nullptr);
}

}  // namespace
}  // namespace maros

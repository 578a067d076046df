/*
 * Starts the app on a headless engine and follows it to the save-slot screen. The first suite
 * checks how stored volumes are applied, including missing and damaged settings files, with an
 * empty scene as the target. The second test uses the real shell scenes and a backend whose music
 * decodes slowly, to show that the first frame does not wait for the sounds while the screen
 * change does. Both create the engine, then Audio, then the app, and step the scene change with
 * frame().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/ShellScenes.h"
#include "shell/audiosfx.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

struct StartupCase {
    const char* name;
    const char* soundsJson;  // nullptr: no file
    double master;
    double music;
};

class Startup : public testing::TestWithParam<StartupCase> {};

TEST_P(Startup, AppliesStoredVolumesAndOpensTheSaveSlotScreen) {
    const StartupCase& c = GetParam();
    const fs::path documents = fs::path(testing::TempDir()) / ("startup-" + std::string(c.name));
    // A sounds.json left by an earlier run would change the volumes, above all in the case that
    // expects no file.
    fs::remove_all(documents);
    fs::create_directories(documents);
    if (c.soundsJson) {
        std::ofstream(documents / "sounds.json") << c.soundsJson;
    }
    EngineOptions options;
    options.headless = true;
    options.device = "tallphone";
    options.documentsDir = documents.string();
    auto engine = Engine::create(options);
    // Fatal, because value() is used right after and needs a created engine.
    ASSERT_TRUE(engine.ok()) << engine.error();
    Engine& e = *engine.value();
    // An empty scene stands in for the save slots, so the scene change has a target without the
    // real screen.
    e.scenes().registerScene("loginmenu", [] { return std::make_unique<Scene>(); });
    // App receives a reference to this Audio. Declared before app, it is destroyed after it, and
    // the engine after both.
    Audio audio(std::make_unique<RecordingBackend>(false), e.resourceDir());

    auto app = App::create(e, audio);
    app->openFirstScreen();
    EXPECT_EQ(audio.reservedChannels(), 1);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), c.master);
    // Channel 1 is the one reserved channel, and the music volume is set on it apart from the
    // master volume.
    EXPECT_DOUBLE_EQ(audio.volume(1), c.music);
    EXPECT_DOUBLE_EQ(app->globals.giveScalingFactor(), 0.85);
    EXPECT_TRUE(app->audiosfx.loaded());
    EXPECT_TRUE(e.scenes().isChanging());
    // The fade takes 300 ms, or 18 frames at 60 per second; the 19th completes the change.
    for (int frame = 0; frame < 19; ++frame) {
        e.frame(false);
    }
    EXPECT_EQ(e.scenes().currentSceneName(), "loginmenu");
    EXPECT_FALSE(e.scenes().isChanging());
    // Start-up writes nothing; a damaged file is kept aside, not overwritten.
    const bool damaged = std::string(c.name) == "damaged";
    EXPECT_EQ(fs::exists(documents / "sounds.json"), c.soundsJson != nullptr && !damaged);
    EXPECT_EQ(fs::exists(documents / "sounds.json.damaged-1"), damaged);
}

// The file holds percentages: 40 becomes 0.4. A missing key falls back to 1.0 for the master and
// 0.3 for the music, while a stored 0 is kept as silence. The damaged text breaks off after the
// colon, so both defaults apply.
INSTANTIATE_TEST_SUITE_P(Volumes, Startup,
                         testing::Values(StartupCase{"first", nullptr, 1.0, 0.3},
                                         StartupCase{"both", R"({"genvol": 40, "musvol": 75})", 0.4,
                                                     0.75},
                                         StartupCase{"silentMusic", R"({"musvol": 0})", 1.0, 0.0},
                                         StartupCase{"masterOnly", R"({"genvol": 5})", 0.05, 0.3},
                                         StartupCase{"damaged", R"({"genvol": )", 1.0, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records like the headless backend, but decodes off the app's thread, the music taking
// longer than the whole fade into the save-slot screen.
class SlowDecodeBackend final : public AudioBackend {
  public:
    // Five times the 300 ms fade, so stepping the frames alone cannot hide a missing wait.
    static constexpr auto musicDecode = std::chrono::milliseconds(1500);

    bool open(int channels) override { return inner_.open(channels); }
    int channelCount() const override { return inner_.channelCount(); }
    std::optional<SampleId> load(const std::string& path) override { return inner_.load(path); }
    bool decodesOffThread() const override { return true; }
    std::unique_ptr<Decoded> decode(const std::string& path) const override {
        // Only the music is slow; the other sounds finish decoding at once.
        if (path.ends_with("overworld.mp3")) {
            std::this_thread::sleep_for(musicDecode);
        }
        return std::make_unique<Decoded>();
    }
    // The decoded object is empty and is dropped here. Loading through inner_ gives the sample an
    // id that its play and release calls know.
    std::optional<SampleId> adopt(const std::string& path, std::unique_ptr<Decoded>) override {
        return inner_.load(path);
    }
    void release(SampleId sample) override { inner_.release(sample); }
    bool play(int channel, SampleId sample, int loops) override {
        return inner_.play(channel, sample, loops);
    }
    void stop(int channel) override { inner_.stop(channel); }
    bool isPlaying(int channel) const override { return inner_.isPlaying(channel); }
    void setChannelVolume(int channel, double volume) override {
        inner_.setChannelVolume(channel, volume);
    }
    void setMasterVolume(double volume) override { inner_.setMasterVolume(volume); }

  private:
    RecordingBackend inner_{false};
};

// The catalogue is decoded off the first frame; the save-slot screen must not take a touch
// before every sound is there, however long the decoding takes.
TEST(StartupSounds, EverySoundIsLoadedBeforeTheSaveSlotsTakeATouch) {
    const fs::path documents = fs::path(testing::TempDir()) / "startup-sounds";
    fs::remove_all(documents);
    fs::create_directories(documents);
    EngineOptions options;
    options.headless = true;
    options.device = "tallphone";
    options.documentsDir = documents.string();
    auto engine = Engine::create(options);
    ASSERT_TRUE(engine.ok()) << engine.error();
    Engine& e = *engine.value();
    Audio audio(std::make_unique<SlowDecodeBackend>(), e.resourceDir());

    // Taken before App::create, so the measured time includes the creation of all sounds.
    const auto launched = std::chrono::steady_clock::now();
    auto app = App::create(e, audio);
    registerShellScenes(*app);
    app->openFirstScreen();
    // loaded() means that the handles exist, ready() that decoding has finished; right after
    // launch only the first may hold.
    ASSERT_TRUE(app->audiosfx.loaded()) << "every handle is made at start-up";
    EXPECT_FALSE(app->audiosfx.ready()) << "the music is still being decoded";
    e.frame(false);
    // Decoding the music takes at least 1500 ms, so a shorter total shows that nothing up to here
    // waited for it.
    EXPECT_LT(std::chrono::steady_clock::now() - launched, SlowDecodeBackend::musicDecode)
        << "the first frame does not wait for the sounds";

    // Starts at 1 for the frame already run above. The limit of 120 ends the loop if the change
    // never finishes.
    int frames = 1;
    for (; e.scenes().isChanging() && frames < 120; ++frames) {
        e.frame(false);
    }
    ASSERT_EQ(e.scenes().currentSceneName(), "loginmenu");
    ASSERT_FALSE(e.scenes().isChanging()) << "the save slots take touches from here on";
    // The frame count stays that of the plain fade although decoding takes longer, so the wait has
    // to happen inside a frame and not by adding frames.
    EXPECT_EQ(frames, 19) << "the 300 ms fade, as before";
    EXPECT_TRUE(app->audiosfx.ready());
    // Goes through the whole catalogue, so a single sound still undecoded is reported with its
    // file name.
    for (const auto& [handle, file] : AudioSfx::files()) {
        const SoundHandle sound = app->audiosfx.byName(handle);
        ASSERT_NE(sound, nullptr) << handle;
        EXPECT_TRUE(sound->loaded()) << file;
    }
}

}  // namespace
}  // namespace maros

/*
 * Starts the app headless on a prepared documents folder and checks what start-up makes of the
 * stored volumes. A case may first write a sounds.json; the engine, the audio and the App are then
 * created in that order, since the audio needs the engine's resource folder and the App needs
 * both. After openFirstScreen() the test steps frames until the scene change has ended, and last
 * it looks at which files are left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

struct StartupCase {
    const char* name;
    const char* soundsJson;  // nullptr: no file
    // Volumes expected after start-up, on a 0..1 scale.
    double master;
    double music;
};

class Startup : public testing::TestWithParam<StartupCase> {};

TEST_P(Startup, AppliesStoredVolumesAndOpensTheSaveSlotScreen) {
    const StartupCase& c = GetParam();
    const fs::path documents = fs::path(testing::TempDir()) / ("startup-" + std::string(c.name));
    // The file checks at the end need a folder that starts empty, without files left by an earlier
    // run.
    fs::remove_all(documents);
    fs::create_directories(documents);
    if (c.soundsJson) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the engine starts.
        std::ofstream(documents / "sounds.json") << c.soundsJson;
    }
    EngineOptions options;
    options.headless = true;
    options.device = "tallphone";
    options.documentsDir = documents.string();
    auto engine = Engine::create(options);
    ASSERT_TRUE(engine.ok()) << engine.error();
    Engine& e = *engine.value();
    // An empty scene is enough here: the test looks at the scene's name, not its content.
    e.scenes().registerScene("loginmenu", [] { return std::make_unique<Scene>(); });
    Audio audio(std::make_unique<RecordingBackend>(false), e.resourceDir());

    auto app = App::create(e, audio);
    app->openFirstScreen();
    EXPECT_EQ(audio.reservedChannels(), 1);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), c.master);
    EXPECT_DOUBLE_EQ(audio.volume(1), c.music);
    EXPECT_DOUBLE_EQ(app->globals.giveScalingFactor(), 0.85);
    EXPECT_TRUE(app->audiosfx.loaded());
    EXPECT_TRUE(e.scenes().isChanging());
    // The change is still under way after openFirstScreen(); nineteen frames must be enough to
    // finish it.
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

// Stored values are percentages: genvol 40 gives 0.4. A missing key falls back to 1.0 for the
// master or 0.3 for the music, while a stored 0 stays 0. The case name also names the folder and
// the test, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Volumes, Startup,
                         testing::Values(StartupCase{"first", nullptr, 1.0, 0.3},
                                         StartupCase{"both", R"({"genvol": 40, "musvol": 75})", 0.4,
                                                     0.75},
                                         StartupCase{"silentMusic", R"({"musvol": 0})", 1.0, 0.0},
                                         StartupCase{"masterOnly", R"({"genvol": 5})", 0.05, 0.3},
                                         StartupCase{"damaged", R"({"genvol": )", 1.0, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maros

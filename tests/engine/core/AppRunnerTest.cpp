/*
 * Runs the whole application headless, from command line to exit code, with a script file in place
 * of a user. The fixture writes the script and builds the arguments; its start-up callback
 * registers the demo scenes, opens the first one and notes what the engine was set up with.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/AppRunner.h"
#include "engine/core/Engine.h"
#include "engine/demo/DemoScene.h"
#include "engine/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

class HeadlessApp : public ::testing::Test {
  protected:
    int run(const std::string& script, std::vector<std::string> extra = {}) {
        const std::filesystem::path file = folder.path() / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args = {
            "--headless", "--documents", (folder.path() / "docs").string(), "--seed", "3",
            "--script",   file.string()};
        // The extra arguments come after the standard ones, so a test can add a flag such as
        // --device without repeating the rest.
        args.insert(args.end(), extra.begin(), extra.end());
        AppRunner app(folder.path().string(), [this](Engine& engine) {
            test::useInstalledFonts(engine);
            test::registerDemoScenes(engine);
            // The fade takes 300 ms, which is why the scripts wait that long before they expect
            // the scene or tap in it.
            engine.scenes().gotoScene("demo", "fade", 300);
            // Copied out here because run() hands back just the exit code.
            seenDevice = engine.device().name;
            seenDocuments = engine.documentsDir();
        });
        return app.run(args);
    }
    test::TempDir folder{"maros-app"};
    std::string seenDevice;
    std::filesystem::path seenDocuments;
};

TEST_F(HeadlessApp, RunsTheScriptAfterStartUp) {
    EXPECT_EQ(run("wait 300\nexpect scene demo\ntap btn_next\nwait 300\nexpect scene demo2\n",
                  {"--device", "phone"}),
              0);
    EXPECT_EQ(seenDevice, "phone");
    EXPECT_EQ(seenDocuments, folder.path() / "docs");
    EXPECT_TRUE(std::filesystem::is_directory(seenDocuments)) << "made when missing";
}

TEST_F(HeadlessApp, FailedCommandOrBadStartExitsNonZero) {
    // Captures the script's error message so that its wording can be checked, not just the exit
    // code.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("wait 300\nexpect scene loginmenu\n"), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("expected scene 'loginmenu', found 'demo'"), std::string::npos) << errors;
    EXPECT_EQ(run("", {"--device", "watch"}), 1);
    AppRunner app("", nullptr);
    EXPECT_EQ(app.run({"--headless", "--documents", folder.path().string(), "--script",
                       (folder.path() / "absent.txt").string()}),
              1);
}

}  // namespace
}  // namespace maros

/*
 * Opens rarely used screens straight through the scene manager and checks that they build, play
 * their sounds and hand over to the next scene on time. A second test launches nothing: it reads
 * the app's sources as text and fails where one of these screens is named.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/audio/RecordingBackend.h"
#include "engine/scene/SceneManager.h"
#include "scenario/AppHarness.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

int plays(test::AppHarness& harness, const std::string& path) {
    const auto& recording =
        static_cast<const RecordingBackend&>(harness.engine().audio().backend());
    int count = 0;
    for (const auto& call : recording.calls()) {
        // The comparison adds 0 or 1. Matching the end of the path lets callers leave out the
        // directory in front.
        count += call.op == "play" && call.path.ends_with(path);
    }
    return count;
}

TEST(UnreachedScreens, EachBuildsAndLeavesAsWhenOpenedDirectly) {
    test::AppHarness harness("unreached");
    harness.standIn("mapscreen");
    harness.start();
    SceneManager& scenes = harness.engine().scenes();

    ASSERT_TRUE(scenes.gotoScene("splashscreen", "fade", 300));
    harness.run("wait 200\nexpect scene splashscreen\nwait 200\nexpect scene loginmenu\nwait 800");

    ASSERT_TRUE(scenes.gotoScene("resultsscreen", "fade", 300));
    harness.run("wait 400\nexpect scene resultsscreen");
    // The count runs from the start of the app, so the checks below compare against this value.
    const int before = plays(harness, "SFX/select.mp3");
    harness.run("press button\nrelease\nwait 100\nexpect scene setupscreen");
    EXPECT_EQ(plays(harness, "SFX/select.mp3"), before + 1);
    harness.run("wait 800\ntap button\nwait 900\nexpect scene mapscreen");
    EXPECT_EQ(plays(harness, "SFX/select.mp3"), before + 2);
}

// Only the registration and the unreached screens themselves name them, and no code loads the
// two layouts kept as data.
TEST(UnreachedScreens, NoPathOfTheAppLeadsToThem) {
    const fs::path source(MAROS_SOURCE_DIR);
    // Scene names count only after scene:: or in double quotes, so a plain word in a comment does
    // not match; GameController matches anywhere.
    const std::regex named(
        R"re(scene::(splashscreen|resultsscreen|setupscreen)|"(splashscreen|resultsscreen|setupscreen|mainMenu|gmenu2)"|GameController)re");
    for (const char* folder : {"shell", "story", "study"}) {
        // Iterating over a folder that does not exist would throw, so it is skipped.
        if (!fs::is_directory(source / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const std::string file = entry.path().filename().string();
            // The dot in the prefix covers header and source alike. The regular-file check keeps
            // directories from being opened.
            if (!entry.is_regular_file() || file.starts_with("unreachedscreens.") ||
                file == "SceneNames.h" || file == "ShellScenes.cpp" || file == "gamecontroller.h") {
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_FALSE(std::regex_search(text.str(), named)) << entry.path();
        }
    }
}

}  // namespace
}  // namespace maros

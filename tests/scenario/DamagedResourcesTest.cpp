/*
 * Runs the whole app on a copy of the resource folder in which one file has been spoiled, and
 * checks that it still reaches the save slots, that the log names the file and that the player can
 * go on. One parameterized body serves the table at the end: it spoils the file, starts the app on
 * the copy, changes scene if the row names one, then plays the row's driver commands. The spoiling
 * and the log capture have to come before the start, because the start itself may load the file
 * and warn about it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/system/Native.h"
#include "scenario/AppHarness.h"
#include "support/LogCapture.h"
#include "support/ResourceCopy.h"

namespace maros {
namespace {

// The values index the array of replacement bytes in the test body, so a new kind of damage needs
// an entry at the same position there.
enum class Damage { Truncated, Garbage, OtherShape };

struct ResourceCase {
    // Becomes the test's name as well as part of the copy's and the harness's names, so it must be
    // unique in the table and hold nothing but letters, digits and underscores.
    const char* name;
    const char* file;  // in the resource folder
    Damage damage;
    const char* scene;  // gone to after start-up; "" to stay on the save slots
    const char* steps;  // driver commands: the screen goes on without the file
};

void PrintTo(const ResourceCase& c, std::ostream* out) {
    *out << c.file;
}

class DamagedResources : public testing::TestWithParam<ResourceCase> {};

// Each damaged resource: the app starts, the log names the file, and the screen that needs it
// goes on without it (or leads back with its alert).
TEST_P(DamagedResources, AreNamedInTheLogAndTheAppGoesOn) {
    const ResourceCase& c = GetParam();
    test::ResourceCopy resources(std::string("resources-") + c.name);
    const std::string built = resources.builtBytes(c.file);
    ASSERT_FALSE(built.empty()) << c.file;
    // Truncated keeps the first half, rounded down: 1001 built bytes leave 500. The garbage is
    // built with an explicit length because it holds a zero byte, where a plain C string would
    // end. The last entry parses as JSON, so it gets past the parser and tests what happens when
    // the contents make no sense.
    const std::string bytes[] = {built.substr(0, built.size() / 2),
                                 std::string("no such file as this\n\x00\xff\xfe garbage", 30),
                                 R"({"width":"12","layers":{"a":1},"tilesets":[7]})"};
    resources.replace(c.file, bytes[static_cast<int>(c.damage)]);
    test::LogCapture log;
    test::AppHarness harness(std::string("resources-") + c.name);
    harness.standIn("modemenucontroller");
    harness.useResources(resources.path());
    if (std::string_view(c.file).ends_with(".mp3")) {
        harness.useAudio("sdl");  // the recording audio decodes nothing
    }
    harness.start();
    harness.run("expect scene loginmenu");
    if (*c.scene != '\0') {
        // The fade lasts 300 ms and the wait 400, so the row's steps begin with the change
        // finished.
        ASSERT_TRUE(harness.engine().scenes().gotoScene(c.scene, "fade", 300));
        harness.run("wait 400");
    }
    harness.run(c.steps);
    const std::string file = std::filesystem::path(c.file).filename().string();
    std::string logged;
    for (const auto& line : log.lines()) {
        logged += "\n  " + line;
    }
    // The search is for the bare file name, such as settingsmap.json, without its folder. On
    // failure the whole log is printed, which shows whether the warning is absent or worded
    // differently.
    EXPECT_NE(log.lineWith(file), "") << "no warning names " << file << "; logged:" << logged;
}

constexpr const char* createUser =
    "tap place1\nwait 400\nexpect scene usercreator\ntap namefield\ntype たろう\nsubmit\n"
    "wait 100\ntap OKbtn\nwait 900\nexpect scene loginmenu\nexpect text たろう";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedResources,
    testing::Values(
        ResourceCase{"layout", "layouts/settingsmap.json", Damage::Truncated, "settings",
                     "expect alert エラー\nalert 1\nwait 400\nexpect scene loginmenu"},
        // The save slots have no screen to lead back to: told, the app goes on running.
        ResourceCase{"firstScreenLayout", "layouts/mainmenuINFO.json", Damage::Garbage, "",
                     "expect alert エラー\nalert 1\nwait 1000\nexpect scene loginmenu"},
        ResourceCase{"layoutOfAnotherShape", "layouts/statisticsmap.json", Damage::OtherShape,
                     "statistics",
                     "expect alert エラー\nalert 1\nwait 400\nexpect scene loginmenu"},
        ResourceCase{"panelLayout", "layouts/testinterface.json", Damage::Garbage, "choosermenu",
                     "tap doushiBTNoff\nwait 250\ntap startBTN\nwait 500\nexpect alert エラー\n"
                     "alert 1\nwait 1500\nexpect scene choosermenu"},
        ResourceCase{"skeleton", "GFX/characters/char02/skeleton.json", Damage::Truncated, "",
                     createUser},
        ResourceCase{"skeletonOfAnotherShape", "GFX/characters/char02/skeleton.json",
                     Damage::OtherShape, "", createUser},
        ResourceCase{"atlas", "GFX/characters/char02/skeleton.atlas", Damage::Garbage, "",
                     createUser},
        ResourceCase{"characterPicture", "GFX/characters/char02/skeleton.png", Damage::Truncated,
                     "", createUser},
        ResourceCase{"picture", "GFX/interface/back_gradchoose.png", Damage::Garbage, "",
                     createUser},
        ResourceCase{"sound", "SFX/select.mp3", Damage::Garbage, "", createUser},
        ResourceCase{"questionBank", "test.db", Damage::Garbage, "choosermenu",
                     "tap doushiBTNoff\nwait 250\ntap startBTN\nwait 500\nexpect alert エラー"}),
    [](const testing::TestParamInfo<ResourceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maros

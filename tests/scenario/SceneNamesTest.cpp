#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppHarness.h"
#include "shell/SceneNames.h"

namespace maros::test {
namespace {

// Screens not written yet; each leaves this list as it is built.
const std::set<std::string> notYetBuilt{
    "gamecontroller", "mainMenu",  "gmenu2", "introstory", "testsscreen",
    "diplomastory",   "gakushuu",  "doushi", "jodoushi",   "joshi",
    "keigo",          "keiyoushi", "tango",  "flipscreen", "flipscreenkiniiri",
    "kiniiritest"};

TEST(SceneNames, EveryNamedSceneIsRegisteredByTheApp) {
    AppHarness harness("scene-names");
    harness.start();
    for (std::string_view name : scene::all) {
        const std::string key(name);
        EXPECT_EQ(harness.engine().scenes().isRegistered(name), !notYetBuilt.contains(key)) << key;
    }
    const std::set<std::string_view> named(scene::all.begin(), scene::all.end());
    EXPECT_EQ(named.size(), scene::all.size()) << "a name is listed twice";
}

}  // namespace
}  // namespace maros::test

/*
 * Starts the app and checks that each name in scene::all is registered with its scene manager, and
 * that the list holds no name twice.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppHarness.h"
#include "shell/SceneNames.h"

namespace maros::test {
namespace {

TEST(SceneNames, EveryNamedSceneIsRegisteredByTheApp) {
    AppHarness harness("scene-names");
    harness.start();
    for (std::string_view name : scene::all) {
        const std::string key(name);
        EXPECT_TRUE(harness.engine().scenes().isRegistered(name)) << key;
    }
    // A set keeps one copy of equal names, so a repeated name makes it smaller than the list.
    const std::set<std::string_view> named(scene::all.begin(), scene::all.end());
    EXPECT_EQ(named.size(), scene::all.size()) << "a name is listed twice";
}

}  // namespace
}  // namespace maros::test

/*
 * Loads the world map and then the stage map of each world on three device profiles, and compares
 * the content bounds of their touch targets with the safe area. The user gets three stars on all
 * stages of the six worlds first, so that each stage is open when it is measured. The test walks
 * from the world map into one stage map and back for each row of the world table.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Rect.h"
#include "scenario/StoryMapScenario.h"
#include "shell/WorldTable.h"

namespace maros::test {
namespace {

// Every object of the maps that takes a touch lies wholly inside the safe area of each device
// profile, and on a tall screen the back button moves down with its shadow.
class MapFit : public StoryMapScenario, public testing::WithParamInterface<const char*> {
  protected:
    MapFit() : StoryMapScenario("mapfit") {}

    // A fatal assertion leaves only this helper: a missing object is reported by name, and the
    // caller goes on with the next one.
    void expectInside(const std::string& name) {
        const DisplayObject* found = object(name);
        ASSERT_NE(found, nullptr) << name;
        const ScreenFit& fit = harness.app().globals.fit();
        const Rect* area = fit.safeArea.get();
        ASSERT_NE(area, nullptr);
        const Bounds box = found->contentBounds();
        EXPECT_GE(box.xMin, area->x) << name;
        EXPECT_GE(box.yMin, area->y) << name;
        EXPECT_LE(box.xMax, area->x + fit.safeAreaWidth) << name;
        EXPECT_LE(box.yMax, area->y + fit.safeAreaHeight) << name;
    }

    void expectBackWithItsShadow() {
        // A scaling below 1 marks the tall screen: back is then expected at 215 + 68 = 283 and its
        // shadow at 331.
        const double shift = harness.app().globals.fit().scaling < 1 ? 80 * 0.85 : 0;
        EXPECT_DOUBLE_EQ(object("back")->y, 215 + shift);
        EXPECT_DOUBLE_EQ(object("back_shadow")->y - object("back")->y, 48);
        expectInside("back");
    }
};

TEST_P(MapFit, TheWorldsStagesAndBackLieInsideTheSafeArea) {
    std::array<Stars, 6> worlds;
    worlds.fill({3, 3, 3, 3, 3, 3});
    writeUser(worlds);
    start(GetParam());
    open("mapscreen");
    for (const WorldRow& world : WorldTable::rows()) {
        expectInside(std::string(world.worldMapRegion));
        expectInside(std::string(world.worldMapFlag));
    }
    expectBackWithItsShadow();
    for (const WorldRow& world : WorldTable::rows()) {
        SCOPED_TRACE(std::string(world.categoryKey));
        openStageMap(std::string(world.categoryKey));
        for (int n = 1; n <= 6; ++n) {
            EXPECT_TRUE(stageMap()->isOpen(n));
            expectInside("w1stage" + std::to_string(n));
        }
        expectBackWithItsShadow();
        harness.run("tap back");
        untilShown();
        // The next pass opens its stage map from the world map, so a failed return ends the test
        // here.
        ASSERT_EQ(harness.scene(), "mapscreen");
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, MapFit, testing::Values("tablet", "phone", "tallphone"));

}  // namespace
}  // namespace maros::test

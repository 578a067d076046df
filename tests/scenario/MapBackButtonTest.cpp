#include <gtest/gtest.h>

#include <string>

#include "scenario/StoryMapScenario.h"

namespace maros::test {
namespace {

// The maps are shown as loaded; on a tall screen only their back button moves, 80 x 0.85
// down, and its shadow moves with it (the fit table checks that it stays inside the safe area).
class MapBackButton : public StoryMapScenario, public testing::WithParamInterface<const char*> {
  protected:
    MapBackButton() : StoryMapScenario("mapback") {}

    void expectBackWithItsShadow(double layoutY) {
        const double shift = std::string(GetParam()) == "tallphone" ? 80 * 0.85 : 0;
        EXPECT_DOUBLE_EQ(object("back")->y, layoutY + shift);
        EXPECT_DOUBLE_EQ(object("back_shadow")->y - object("back")->y, 48);
        EXPECT_DOUBLE_EQ(object("map")->y, 1024) << "nothing else moves";
    }
};

TEST_P(MapBackButton, MovesDownWithItsShadowOnATallScreen) {
    writeUser();
    start(GetParam());
    open("mapscreen");
    expectBackWithItsShadow(215);
    openStageMap("keigo");
    expectBackWithItsShadow(215);
}

INSTANTIATE_TEST_SUITE_P(Profiles, MapBackButton, testing::Values("tablet", "phone", "tallphone"));

}  // namespace
}  // namespace maros::test

/*
 * The test chooser is driven by taps on named pictures, then checked through the screen's own
 * accessors, the global flags and the question count. The start button's height tells whether a
 * test can be started: it is home while a category is chosen and below the screen otherwise.
 * Slides take time, so a wait stands between a tap and a check of that height.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Text.h"
#include "scenario/TestModeScenario.h"
#include "study/choosermenu.h"

namespace maros {
namespace {

class ChooserScenario : public test::TestModeScenario {
  protected:
    // Null while another scene is current. The helpers below use the result unchecked, so they may
    // only be called on the chooser.
    ChooserMenu* chooser() {
        return dynamic_cast<ChooserMenu*>(harness.engine().scenes().currentScene());
    }
    double startY() { return chooser()->startButton()->y; }
    // An exact match with the end position: in the middle of a slide both hidden() and home() are
    // false.
    bool hidden() { return startY() == chooser()->startHomeY() + chooser()->startStep(); }
    bool home() { return startY() == chooser()->startHomeY(); }

    // Every toggle off, length 6, start below the bottom edge, the flags cleared.
    void expectInitialState() {
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_NE(chooser(), nullptr);
        EXPECT_EQ(chooser()->chosenCount(), 0);
        for (const TestCategory& category : TestCategories::rows()) {
            // Each toggle is a pair of pictures, and only the one that shows its state can be
            // found by name.
            EXPECT_EQ(find(std::string(category.toggleOn)), nullptr) << category.key;
            EXPECT_NE(find(std::string(category.toggleOff)), nullptr) << category.key;
            EXPECT_FALSE(harness.app().globals.testFlags[category.category]) << category.key;
        }
        EXPECT_EQ(harness.app().globals.numberOfQuestions, 6);
        EXPECT_EQ(chooser()->countText()->text(), "6");
        EXPECT_TRUE(hidden());
        const auto* start = chooser()->startButton().get();
        // Even the button's top edge lies at or below the bottom of the screen.
        EXPECT_GE(start->contentBounds().yMin, harness.app().globals.fit().H);
    }
};

TEST_F(ChooserScenario, CountButtonCyclesTheTestLength) {
    startAtChooser();
    expectInitialState();
    // From 6 the button steps through 12, 24 and 32, then wraps to 6; the last 12 shows that the
    // cycle goes on.
    for (int length : {12, 24, 32, 6, 12}) {
        harness.run("tap mondaisuuBTN\nexpect text " + std::to_string(length));
        EXPECT_EQ(harness.app().globals.numberOfQuestions, length);
        EXPECT_EQ(chooser()->countText()->text(), std::to_string(length));
    }
    // The count text lies over the count button.
    const Bounds button = find("mondaisuuBTN")->contentBounds();
    const Text* text = chooser()->countText().get();
    EXPECT_GT(text->y, button.yMin);
    EXPECT_LT(text->y, button.yMax);
}

TEST_F(ChooserScenario, TogglesSetTheirFlagsAndSlideStartInAndOut) {
    startAtChooser();
    // The two pictures of this toggle are spelled differently, jyoushiBTNoff and jyoshiBTN; the
    // script needs the exact names.
    harness.run("tap jyoushiBTNoff\nwait 200");
    EXPECT_TRUE(harness.app().globals.testFlags.jyoshi());
    EXPECT_NE(find("jyoshiBTN"), nullptr);
    EXPECT_EQ(find("jyoushiBTNoff"), nullptr);
    EXPECT_EQ(chooser()->chosenCount(), 1);
    EXPECT_TRUE(home());
    EXPECT_EQ(chooser()->startShadow()->y - startY(), -30);

    harness.run("tap jyoshiBTN\nwait 200");
    EXPECT_FALSE(harness.app().globals.testFlags.jyoshi());
    EXPECT_EQ(chooser()->chosenCount(), 0);
    EXPECT_TRUE(hidden());

    // Three chosen and one taken back leaves two, so the start button must stay. It is checked
    // during and after the time a slide would take.
    harness.run("tap doushiBTNoff\ntap keyoushiBTNoff\ntap tangoBTNoff\nwait 200\ntap keyoushiBTN");
    harness.run("wait 100");
    EXPECT_TRUE(home());
    harness.run("wait 150");
    EXPECT_TRUE(home());
    const Globals& globals = harness.app().globals;
    EXPECT_TRUE(globals.testFlags.doushi() && globals.testFlags.tango());
    EXPECT_FALSE(globals.testFlags.keiyoushi() || globals.testFlags.jodoushi() ||
                 globals.testFlags.jyoshi() || globals.testFlags.keigo());
    EXPECT_EQ(chooser()->chosenCount(), 2);
}

TEST_F(ChooserScenario, StartWhileSlidingOutStartsNoTest) {
    startAtChooser();
    // 250 ms brings the button home; 50 ms after the toggle goes off it is still sliding out and
    // can still be tapped.
    harness.run("tap keigoBTNoff\nwait 250\ntap keigoBTN\nwait 50");
    ASSERT_NE(find("startBTN"), nullptr);
    harness.run("tap startBTN\nwait 1000\nexpect scene choosermenu");
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(statistics().contains("teststakenTST"));
}

// A cancelled touch is no tap: the picture comes back and nothing changes.
TEST_F(ChooserScenario, CancelledTouchesRestoreAndChangeNothing) {
    startAtChooser();
    // One chosen category brings the start button home and gives the loop a toggle that is on.
    harness.run("tap tangoBTNoff\nwait 250");
    for (const char* name : {"doushiBTNoff", "tangoBTN", "mondaisuuBTN", "startBTN"}) {
        SCOPED_TRACE(name);
        DisplayObject* object = find(name);
        ASSERT_NE(object, nullptr);
        const double y = object->y;
        harness.run(std::string("press ") + name);
        EXPECT_LT(object->xScale, 1.0);
        harness.run("cancel\nwait 300");
        EXPECT_EQ(object->xScale, 1.0);
        EXPECT_EQ(object->y, y);
        EXPECT_EQ(harness.scene(), "choosermenu");
        EXPECT_EQ(chooser()->chosenCount(), 1);
        EXPECT_TRUE(harness.app().globals.testFlags.tango());
        EXPECT_FALSE(harness.app().globals.testFlags.doushi());
        EXPECT_EQ(harness.app().globals.numberOfQuestions, 6);
    }
    // The count button's shadow and text have to return to full size along with it.
    EXPECT_EQ(find("mondaisuuShadow")->xScale, 1.0);
    EXPECT_EQ(chooser()->countText()->xScale, 1.0);
    EXPECT_EQ(chooser()->startShadow()->y - startY(), -30);
}

TEST_F(ChooserScenario, ComingBackFromTheTestRunOrTheDiplomaStartsOver) {
    startAtChooser();
    // Two taps on the count button go from 6 to 24, so a return to 6 is a real reset.
    harness.run("tap doushiBTNoff\ntap keigoBTNoff\ntap mondaisuuBTN\ntap mondaisuuBTN");
    harness.run("wait 250\ntap startBTN\nwait 1600\nexpect scene teststarter");
    harness.run("tap backBTN\nwait 900\nexpect scene choosermenu");
    expectInitialState();

    harness.run("tap tangoBTNoff\nwait 250\ntap startBTN\nwait 1600\nexpect scene teststarter");
    // Six answers finish the test only because the length went back to 6.
    for (int k = 0; k < 6; ++k) {
        answer(true);
        harness.run("wait 1250");
    }
    harness.run("wait 300\nexpect scene diplomascreen\ntap ok\nwait 900\nexpect scene choosermenu");
    expectInitialState();
}

TEST_F(ChooserScenario, CloseGoesBackToTheModeMenu) {
    // A second screen shape, so that the start button's hidden place is also checked against
    // another screen height.
    startAtChooser("tallphone");
    expectInitialState();
    harness.run("tap closeBTN\nwait 400\nexpect scene modemenucontroller");
}

}  // namespace
}  // namespace maros

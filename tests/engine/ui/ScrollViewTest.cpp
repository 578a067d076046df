#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/TouchRouter.h"
#include "engine/driver/Driver.h"
#include "engine/ui/ScrollView.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// A list as the statistics screen makes it: a window from y 200 to the bottom of the content
// area, lines of 80 units every 100 units down to y 3800 of the content.
class List : public ::testing::Test {
  protected:
    void make(double padding) {
        ScrollViewOptions options;
        options.top = 200;
        options.width = 1563;
        options.height = 2048 - 200;
        options.bottomPadding = padding;
        view = ScrollView::create(*engine, nullptr, options);
        for (int k = 1; k <= 37; ++k) {
            engine->newRect(&view->content(), 781, 100.0 * k + 100, 900, 80);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame(false);
        }
    }

    test::TestEngine engine;
    Handle<ScrollView> view;
    Driver driver{*engine};
};

TEST_F(List, TheScrollableRangeIsTheContentPlusItsPadding) {
    for (double padding : {0.0, 200.0, 500.0}) {
        make(padding);
        // Content bottom: line 37 centred at 3800, 40 high.
        EXPECT_DOUBLE_EQ(view->maxScroll(), 3840.0 + padding - 1848.0) << padding;
        view->removeSelf();
    }
}

TEST_F(List, DraggedPastEitherEndItResistsAndSpringsBack) {
    make(200);
    // Far down past the top: the content follows at half speed, then returns to 0.
    driver.touch(781, 800, "began");
    driver.touch(781, 1400, "moved");
    EXPECT_DOUBLE_EQ(view->scrollY(), -300.0);
    driver.touch(781, 1400, "ended");
    frames(60);
    EXPECT_EQ(view->scrollY(), 0.0);
    EXPECT_FALSE(view->moving());
    // Flung up past the bottom: it overshoots, then settles exactly at the end.
    driver.touch(781, 1900, "began");
    for (int i = 1; i <= 18; ++i) {
        driver.touch(781, 1900 - 190.0 * i, "moved");
    }
    driver.touch(781, 1900 - 190.0 * 18, "ended");
    double furthest = 0.0;
    for (int i = 0; i < 180; ++i) {
        engine->frame(false);
        furthest = std::max(furthest, view->scrollY());
    }
    EXPECT_GT(furthest, view->maxScroll());
    EXPECT_EQ(view->scrollY(), view->maxScroll());
    EXPECT_FALSE(view->moving());
}

TEST_F(List, AFlickGlidesOnAndSlowsToAStop) {
    make(200);
    driver.touch(781, 1500, "began");
    for (int i = 1; i <= 5; ++i) {
        driver.touch(781, 1500 - 40.0 * i, "moved");  // 40 units a frame: 2400 units a second
    }
    driver.touch(781, 1300, "ended");
    const double released = view->scrollY();
    EXPECT_NEAR(view->velocity(), 2400.0 * std::pow(0.998, 1000.0 / 60.0), 1.0);
    frames(10);
    const double afterTen = view->scrollY() - released;
    EXPECT_GT(afterTen, 300.0);
    frames(300);
    EXPECT_FALSE(view->moving());
    EXPECT_GT(view->scrollY(), released + afterTen);
    EXPECT_LE(view->scrollY(), view->maxScroll());
}

// A card that hands its touch to the list once the finger has moved more than 10 units, as
// the flipcards do; it turns (counts a tap) only on an end it still owns.
TEST_F(List, ACardHandsOverAMovingTouchAndSeesNoEnd) {
    make(0);
    Handle<Rect> card = engine->newRect(&view->content(), 781, 600, 1003, 448);
    std::vector<std::string> seen;
    TouchRouter& router = engine->touch();
    card->setTouchListener([&](const TouchEvent& e) {
        seen.push_back(touchPhaseName(e.phase));
        if (e.phase == TouchPhase::Began) {
            router.setFocus(card.get(), e.id);
        }
        if (e.phase == TouchPhase::Moved &&
            (std::abs(e.x - e.xStart) > 10 || std::abs(e.y - e.yStart) > 10)) {
            view->takeFocus(e);
        }
        return true;
    });
    // Card centre on screen: 200 + 600 = 800.
    driver.touch(781, 800, "began");
    driver.touch(781, 795, "moved");  // 5 units: still the card's
    driver.touch(781, 780, "moved");  // 20 units: handed over from here
    driver.touch(781, 680, "moved");
    frames(8);  // the finger rests before it lifts: no glide
    driver.touch(781, 680, "ended");
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "moved", "cancelled"}));
    EXPECT_DOUBLE_EQ(view->scrollY(), 100.0);
    // A tap that moves 10 units or less stays the card's.
    seen.clear();
    view->scrollTo(0.0);
    driver.touch(781, 800, "began");
    driver.touch(791, 810, "moved");
    driver.touch(791, 810, "ended");
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(view->scrollY(), 0.0);
}

TEST_F(List, ContentOutsideTheWindowTakesNoTouchAndPositionIsSettable) {
    make(0);
    int touches = 0;
    // Line 1 lies at content y 200 (screen 400); scrolled by 300 it sits above the window.
    Handle<Rect> line = engine->newRect(&view->content(), 781, 200, 900, 80);
    line->setTouchListener([&](const TouchEvent&) {
        ++touches;
        return true;
    });
    view->scrollTo(300.0);
    driver.touch(781, 100, "began");
    driver.touch(781, 100, "ended");
    EXPECT_EQ(touches, 0);
    view->scrollTo(0.0, 1.0);
    frames(1);
    EXPECT_EQ(view->scrollY(), 0.0);
    driver.touch(781, 400, "began");
    driver.touch(781, 400, "ended");
    EXPECT_EQ(touches, 2);
    view->scrollTo(99999.0);
    EXPECT_EQ(view->scrollY(), view->maxScroll());
    // A screen may move the window's centre and set its height; the range follows.
    const double before = view->maxScroll();
    view->y = 900;
    view->setTweenValue("height", 3450 * 0.85);
    EXPECT_EQ(view->viewHeight(), 3450 * 0.85);
    EXPECT_DOUBLE_EQ(view->maxScroll(), before + 1848 - 3450 * 0.85);
    EXPECT_DOUBLE_EQ(view->contentBounds().yMin, 900 - 3450 * 0.85 / 2);
}

}  // namespace
}  // namespace maros

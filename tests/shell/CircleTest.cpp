/*
 * Checks a marker that pulses without end, growing as it fades, by advancing the transitions by
 * hand instead of running frames. makeCircle builds the marker and starts the pulse, and
 * pendingCount then tells whether one is still running. The pulse has to stop when its tag is
 * cancelled, when the marker is removed and when its owner scope is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/timer/OwnerScope.h"
#include "engine/tween/Transitions.h"
#include "shell/LayoutFixture.h"
#include "shell/circle.h"

namespace maros {
namespace {

class CircleTest : public testing::LayoutFixture {
  protected:
    DisplayObject& makeCircle(const OwnerScope* owner = nullptr) {
        add(rectangle(2, "flag", 100, 100, 80, 80, "circle"));
        build();
        EXPECT_EQ(layout_.extend("circle", circle::extension(*engine_, owner)), 1u);
        return *layout_.findObject("flag");
    }

    void expectPulse(const DisplayObject& c, double scale, double alpha) {
        EXPECT_NEAR(c.xScale, scale, 1e-9);
        EXPECT_NEAR(c.yScale, scale, 1e-9);
        EXPECT_NEAR(c.alpha, alpha, 1e-9);
    }

    Transitions& transitions() { return engine_->transitions(); }
};

TEST_F(CircleTest, PulsesFromSmallAndOpaqueToFullAndClearEverySecond) {
    DisplayObject& c = makeCircle();
    expectPulse(c, 0.6, 1.0);
    transitions().advance(250);
    // Both values run linearly over 1000 ms: after 250 ms the scale is 0.6 + 0.4 * 0.25 = 0.7 and
    // the alpha 1 - 0.25 = 0.75.
    expectPulse(c, 0.7, 0.75);
    transitions().advance(500);
    expectPulse(c, 0.9, 0.25);
    // The end of one pulse starts the next at once.
    transitions().advance(250);
    expectPulse(c, 0.6, 1.0);
    transitions().advance(500);
    expectPulse(c, 0.8, 0.5);
    // Ten seconds in frames that do not divide evenly into pulses. One pending transition at the
    // end shows that restarts neither pile up nor die out.
    for (int frame = 0; frame < 600; ++frame) {
        transitions().advance(1000.0 / 60.0);
    }
    EXPECT_EQ(transitions().pendingCount(), 1u);
}

TEST_F(CircleTest, StopsWhenItsTagIsCancelledOrTheMarkerIsGone) {
    DisplayObject& c = makeCircle();
    transitions().advance(500);
    EXPECT_EQ(transitions().cancelTag(circle::kPulseTag), 1u);
    transitions().advance(2000);
    // Cancelling leaves the marker as it was halfway through, without jumping to either end.
    expectPulse(c, 0.8, 0.5);
    EXPECT_EQ(transitions().pendingCount(), 0u);

    startEngine("tablet");
    DisplayObject& again = makeCircle();
    again.removeSelf();
    transitions().advance(2000);
    EXPECT_EQ(transitions().pendingCount(), 0u);
}

TEST_F(CircleTest, StopsWithItsOwnerScope) {
    auto scope = std::make_unique<OwnerScope>(engine_->transitions(), engine_->timers(),
                                              engine_->frameListeners());
    makeCircle(scope.get());
    // A full pulse passes first, so the transition that the scope must cancel is a restarted one
    // and not the one made at the start.
    transitions().advance(1000);
    EXPECT_EQ(transitions().pendingCount(), 1u);
    scope.reset();
    EXPECT_EQ(transitions().pendingCount(), 0u);
}

}  // namespace
}  // namespace maros

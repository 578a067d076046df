/*
 * Checks that a scope ties timers, transitions and frame listeners to one lifetime, cancelling its
 * work when it is destroyed or told to cancel. The fixture holds the three real managers and steps
 * them together, so leftovers show up in their counts and in late callbacks. Scopes live inside
 * the test bodies and so end before the managers they refer to.
 */
#include "engine/timer/OwnerScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../tween/PropertyBag.h"

namespace maros {
namespace {

using test::PropertyBag;

constexpr double kFrame = 1000.0 / 60.0;

// The engine's three frame managers, advanced in the order of a frame.
class OwnerScopeTest : public testing::Test {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            timers.advance(kFrame);
            transitions.advance(kFrame);
            listeners.advance(kFrame);
        }
    }

    Transitions transitions;
    Timers timers;
    FrameListeners listeners;
    std::shared_ptr<PropertyBag> bag = std::make_shared<PropertyBag>(
        std::initializer_list<std::pair<const std::string, double>>{{"x", 0.0}});
};

TEST_F(OwnerScopeTest, DestroyingTheScopeCancelsOnlyWhatItStarted) {
    int sceneCalls = 0;
    int otherCalls = 0;
    std::optional<OwnerScope> scene(std::in_place, transitions, timers, listeners);
    scene->startTimer(500.0, [&](int) { ++sceneCalls; });
    scene->to(bag, {{"x", 100.0}}, {.time = 500.0, .onComplete = [&] { ++sceneCalls; }});
    scene->addFrameListener([&](const FrameEvent&) { ++sceneCalls; });
    // Started directly on a manager with the scope as owner: cancelled as well.
    timers.start(
        500.0, [&](int) { ++sceneCalls; }, 1, &*scene);
    // Owned by no scope: outlives the scene.
    timers.start(500.0, [&](int) { ++otherCalls; });
    transitions.to(bag, {{"y", 1.0}}, {.time = 500.0, .onComplete = [&] { ++otherCalls; }});

    // One frame is about 17 ms, far short of the 500 ms delays, so only the listener has run.
    frames(1);
    EXPECT_EQ(sceneCalls, 1);  // the listener's first frame
    scene.reset();
    EXPECT_EQ(timers.pendingCount(), 1u);
    EXPECT_EQ(transitions.pendingCount(), 1u);
    EXPECT_EQ(listeners.size(), 0u);
    // A full second, twice the delays, so anything not cancelled would have fired.
    frames(60);
    EXPECT_EQ(sceneCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(OwnerScopeTest, CancelAllFromInsideItsOwnCallbackStopsTheRestAndStaysUsable) {
    OwnerScope scene(transitions, timers, listeners);
    int late = 0;
    double xAtCancel = -1.0;
    scene.startTimer(100.0, [&](int) {
        // Timers advance before transitions, so this is the value left by the previous frame.
        xAtCancel = (*bag)["x"];
        scene.cancelAll();
    });
    scene.startTimer(100.0, [&](int) { ++late; });  // same frame, later in the pass
    scene.to(bag, {{"x", 10.0}}, {.time = 1000.0, .onComplete = [&] { ++late; }});
    // About 1167 ms, enough for the 1000 ms transition to have finished.
    frames(70);
    EXPECT_EQ(late, 0);
    EXPECT_GT(xAtCancel, 0.0);
    EXPECT_EQ((*bag)["x"], xAtCancel);  // the transition stopped where it was
    int again = 0;
    scene.startTimer(10.0, [&](int) { ++again; });
    frames(1);
    EXPECT_EQ(again, 1);
}

TEST_F(OwnerScopeTest, AScopeReplacesAnyOwnerInTheOptions) {
    OwnerScope first(transitions, timers, listeners);
    bool completed = false;
    {
        OwnerScope second(transitions, timers, listeners);
        // The options name the outer scope, which outlives this block. The transition still ends
        // with the inner scope, so that one must have replaced the owner.
        second.to(bag, {{"x", 1.0}},
                  {.time = 100.0, .onComplete = [&] { completed = true; }, .owner = &first});
    }
    frames(10);
    EXPECT_FALSE(completed);
    // No frame passed before the cancel, so x never moved.
    EXPECT_EQ((*bag)["x"], 0.0);
}

}  // namespace
}  // namespace maros

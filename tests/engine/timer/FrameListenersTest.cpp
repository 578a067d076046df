/*
 * Checks that frame callbacks run once per advance in the order they were added, and that the list
 * may change while a pass is running. A removal takes effect at once, even for a listener whose
 * turn is still to come, while an addition waits for the next advance.
 */
#include "engine/timer/FrameListeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maros {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

TEST(FrameListeners, CallsEveryListenerOncePerFrameInOrderWithTheFrameTime) {
    FrameListeners listeners;
    std::vector<std::string> calls;
    std::vector<FrameEvent> events;
    listeners.add([&](const FrameEvent& e) {
        calls.push_back("a");
        events.push_back(e);
    });
    listeners.add([&](const FrameEvent&) { calls.push_back("b"); });
    listeners.advance(kFrame);
    listeners.advance(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[0].delta, kFrame);
    // time is the running total including the current frame.
    EXPECT_DOUBLE_EQ(events[1].time, 2 * kFrame);
}

TEST(FrameListeners, RemovalAndAdditionDuringAPassAreSafe) {
    FrameListeners listeners;
    std::vector<std::string> calls;
    // Declared ahead because the lambda uses both by reference; they are filled before the first
    // advance.
    FrameListenerHandle self;
    FrameListenerHandle victim;
    self = listeners.add([&](const FrameEvent&) {
        calls.push_back("self");
        EXPECT_EQ(listeners.remove(self), 1u);  // removes itself while running
        listeners.remove(victim);               // and one later in the pass
        listeners.add([&](const FrameEvent&) { calls.push_back("added"); });
    });
    victim = listeners.add([&](const FrameEvent&) { calls.push_back("victim"); });
    listeners.add([&](const FrameEvent&) { calls.push_back("last"); });
    listeners.advance(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    listeners.advance(kFrame);
    // The survivor keeps its place and the addition follows it. Only one was added, since "self"
    // ran once.
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
    EXPECT_FALSE(listeners.contains(self));
    EXPECT_EQ(listeners.size(), 2u);
}

TEST(FrameListeners, RemoveAllInsideAListenerStopsTheRestOfThePass) {
    FrameListeners listeners;
    int calls = 0;
    listeners.add([&](const FrameEvent&) {
        ++calls;
        listeners.removeAll();
    });
    listeners.add([&](const FrameEvent&) { ++calls; });
    listeners.advance(kFrame);
    listeners.advance(kFrame);
    // The second listener is gone before its turn, and the second frame finds nobody.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listeners.size(), 0u);
}

}  // namespace
}  // namespace maros

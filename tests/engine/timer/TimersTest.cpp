/*
 * Checks on which frame a timer fires, how often, and what cancelling or starting timers inside a
 * callback does. Time passes only through advance, so tests count frames of 1000 / 60 ms and
 * compare (frame, count) pairs. Callbacks run during advance, which is why they may use handles
 * assigned after the lambda was written.
 */
#include "engine/timer/Timers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

namespace maros {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

class TimersTest : public testing::Test {
  protected:
    // Frames on which the recorded calls came, 1-based.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before advancing, so a callback sees the number of the frame it runs in.
            ++frame;
            timers.advance(kFrame);
        }
    }
    TimerCallback record(std::vector<std::pair<int, int>>& calls) {
        // The callback keeps a reference to calls, so the vector must outlive the timer.
        return [this, &calls](int count) { calls.emplace_back(frame, count); };
    }

    Timers timers;
    int frame = 0;
};

struct FiringCase {
    std::string name;
    double delay;
    int iterations;
    int framesRun;
    std::vector<std::pair<int, int>> expected;  // (frame, count)

    // gtest finds this by name and prints the case's name instead of its raw bytes.
    friend void PrintTo(const FiringCase& c, std::ostream* os) { *os << c.name; }
};

class TimerFiring : public testing::TestWithParam<FiringCase> {};

TEST_P(TimerFiring, FiresOnTheFramesItsDelayReaches) {
    const FiringCase& c = GetParam();
    Timers timers;
    int frame = 0;
    std::vector<std::pair<int, int>> calls;
    timers.start(
        c.delay, [&](int count) { calls.emplace_back(frame, count); }, c.iterations);
    for (; frame < c.framesRun;) {
        ++frame;
        timers.advance(kFrame);
    }
    EXPECT_EQ(calls, c.expected);
}

// At 60 frames a second 500 ms is 30 frames, hence 30, 60 and 90. The summed frame times may fall
// a hair short of the delay, so the timer has to allow for rounding. The names become part of the
// test names, where gtest accepts no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TimerFiring,
    testing::Values(
        // 800 ms is 48 frames at 60 per second, within rounding.
        FiringCase{"oneShot", 800.0, 1, 100, {{48, 1}}},
        FiringCase{"threeTimes", 500.0, 3, 200, {{30, 1}, {60, 2}, {90, 3}}},
        FiringCase{"withoutEnd", 1000.0, Timers::forever, 200, {{60, 1}, {120, 2}, {180, 3}}},
        FiringCase{"negativeIterationsRunWithoutEnd", 1000.0, -1, 125, {{60, 1}, {120, 2}}},
        // Shorter than a frame: once a frame, never a burst.
        FiringCase{"subFrame", 5.0, Timers::forever, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        FiringCase{"zeroDelay", 0.0, 1, 3, {{1, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TimersTest, ALongFrameFiresOnceThenKeepsThePeriodFromThere) {
    std::vector<std::pair<int, int>> calls;
    timers.start(100.0, record(calls), 5);
    ++frame;
    timers.advance(350.0);  // three periods in one frame
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 1}}));
    ++frame;
    // The next call is due 100 ms after the long frame, not at a multiple of the start. After 50
    // ms nothing happens, and the second 50 ms brings count 2 on frame 3.
    timers.advance(50.0);
    ++frame;
    timers.advance(50.0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}}));
}

TEST_F(TimersTest, CancelFromInsideItsOwnCallbackStopsIt) {
    std::vector<int> counts;
    TimerHandle handle;
    handle = timers.start(
        100.0,
        [&](int count) {
            counts.push_back(count);
            if (count == 2) {
                // The timer still counts as pending during its own callback, so cancelling it
                // reports one.
                EXPECT_EQ(timers.cancel(handle), 1u);
            }
        },
        Timers::forever);
    // A second has room for ten calls, so stopping at two is the cancel's work.
    frames(60);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_FALSE(timers.isPending(handle));
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimersTest, CancelFromAnotherCallbackPreventsItsTurnInTheSamePass) {
    std::vector<std::pair<int, int>> later;
    TimerHandle laterHandle;
    // Both timers fall due on frame 6, and this one was started first, so it runs first.
    timers.start(100.0, [&](int) { timers.cancel(laterHandle); });
    laterHandle = timers.start(100.0, record(later));
    frames(20);
    EXPECT_TRUE(later.empty());
}

TEST_F(TimersTest, CancelAllFromACallbackStopsEveryTimer) {
    int fired = 0;
    timers.start(50.0, [&](int) {
        ++fired;
        timers.cancelAll();
    });
    timers.start(50.0, [&](int) { ++fired; });
    timers.start(
        80.0, [&](int) { ++fired; }, Timers::forever);
    frames(30);
    // The first two are due on frame 3, the endless one on frame 5; only the first gets its turn.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimersTest, TimersStartedInACallbackCountFromThatFrame) {
    // The chained steps of a battle: a 1000 ms timer whose end starts a 300 ms one.
    std::vector<std::pair<int, int>> calls;
    timers.start(1000.0, [&](int) {
        calls.emplace_back(frame, 0);
        timers.start(300.0, record(calls));
        timers.start(0.0, record(calls));
    });
    frames(100);
    // The zero-delay timer waits for the next pass, frame 61, instead of joining the current one.
    // 300 ms is 18 frames, so the other comes on 60 + 18 = 78.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{60, 0}, {61, 1}, {78, 1}}));
}

TEST_F(TimersTest, HandlesAreDistinctAndStaleOnesAreHarmless) {
    const TimerHandle a = timers.start(10.0, [](int) {});
    const TimerHandle b = timers.start(10.0, [](int) {});
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_FALSE(TimerHandle{});
    frames(1);
    // It has already fired, so there is nothing left to cancel.
    EXPECT_EQ(timers.cancel(a), 0u);
    EXPECT_EQ(timers.cancel(TimerHandle{}), 0u);
}

TEST_F(TimersTest, AOneShotReleasesItsCaptureAfterFiring) {
    auto state = std::make_shared<int>(0);
    std::weak_ptr<int> watch = state;
    timers.start(10.0, [state](int) { ++*state; });
    // Leaves the callback's copy as the only owner, so the weak pointer expires only if the timer
    // drops its callback after the last call.
    state.reset();
    frames(1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace maros

/*
 * Drives a Transitions manager by hand with advance, in milliseconds, and checks when values move,
 * when completion callbacks run and what cancelling leaves behind. Time passes only through
 * advance, so each expectation belongs to an exact moment. The later tests call back into the
 * manager from completion callbacks and from destructors of captured objects, when its pending
 * transitions change in the middle of a pass. A second bag joins the first where two targets must
 * be told apart.
 */
#include "engine/tween/Transitions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PropertyBag.h"
#include "engine/core/Log.h"

namespace maros {
namespace {

using test::PropertyBag;

// One frame at 60 frames a second, about 16.67 ms.
constexpr double kFrame = 1000.0 / 60.0;

class TransitionsTest : public testing::Test {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            transitions.advance(kFrame);
        }
    }

    Transitions transitions;
    // Held by shared_ptr so that a test can end the target's life while a transition is still
    // pending.
    std::shared_ptr<PropertyBag> bag =
        std::make_shared<PropertyBag>(std::initializer_list<std::pair<const std::string, double>>{
            {"x", 0.0}, {"y", 0.0}, {"alpha", 1.0}});
};

TEST_F(TransitionsTest, MovesLinearlyAndEndsExactlyBeforeOnComplete) {
    int completions = 0;
    double xAtCompletion = -1.0;
    // The callback reads x itself, so xAtCompletion shows whether the final value was written
    // before the callback ran. alpha runs downwards from 1, so a quarter of the time leaves it at
    // 0.75.
    transitions.to(bag, {{"x", 100.0}, {"alpha", 0.0}}, {.time = 100.0, .onComplete = [&] {
                                                             ++completions;
                                                             xAtCompletion = (*bag)["x"];
                                                         }});
    transitions.advance(25.0);
    EXPECT_DOUBLE_EQ((*bag)["x"], 25.0);
    EXPECT_DOUBLE_EQ((*bag)["alpha"], 0.75);
    transitions.advance(50.0);
    EXPECT_DOUBLE_EQ((*bag)["x"], 75.0);
    EXPECT_EQ(completions, 0);
    transitions.advance(50.0);  // overshoots the time: clamped to the end
    EXPECT_EQ((*bag)["x"], 100.0);
    EXPECT_EQ((*bag)["alpha"], 0.0);
    EXPECT_EQ(xAtCompletion, 100.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transitions.pendingCount(), 0u);
    // One more frame must not run the callback a second time.
    transitions.advance(kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionsTest, EndsOnTheFrameThatReachesItsTimeWithExactValues) {
    // 48 frames of 1000/60 ms add up to 800 ms only within rounding; the end must still come
    // on frame 48, and an easing's last value must not leave a rounding error behind.
    int endFrame = 0;
    // The callback copies this counter when it runs, which records the frame of the end.
    int frame = 0;
    // In binary 0.1 + 0.2 is not exactly 0.3, so the EXPECT_EQ below asks for the given end value
    // bit for bit.
    transitions.to(
        bag, {{"x", 0.1 + 0.2}, {"y", -1563.0}},
        {.time = 800.0, .easing = easing::inOutQuint, .onComplete = [&] { endFrame = frame; }});
    // The limit of 60 keeps a transition that never ends from hanging the test. An end one frame
    // late would show up as 49.
    while (frame < 60 && endFrame == 0) {
        ++frame;
        transitions.advance(kFrame);
    }
    EXPECT_EQ(endFrame, 48);
    EXPECT_EQ((*bag)["x"], 0.1 + 0.2);
    EXPECT_EQ((*bag)["y"], -1563.0);
}

TEST_F(TransitionsTest, ReadsStartValuesWhenTheDelayHasPassed) {
    transitions.to(bag, {{"x", 100.0}}, {.time = 100.0, .delay = 50.0});
    transitions.advance(40.0);
    EXPECT_EQ(bag->writes, 0);  // nothing touched during the delay
    bag->set("x", 60.0);        // moved by someone else before the start
    transitions.advance(10.0);  // delay over: starts from 60
    EXPECT_DOUBLE_EQ((*bag)["x"], 60.0);
    // Half of the 100 ms covers half of the 40 units left: 60 + 0.5 * 40 = 80. Had the start value
    // been read when the transition was made, x would be 50 here.
    transitions.advance(50.0);
    EXPECT_DOUBLE_EQ((*bag)["x"], 80.0);
}

TEST_F(TransitionsTest, FromSetsTheGivenValuesAndReturnsToTheCurrentOnes) {
    bag->set("x", 40.0);
    // Here the given values are the start and the bag's present values the end. At half time x is
    // halfway from 0 to 40 and alpha halfway from 0 to 1.
    transitions.from(bag, {{"x", 0.0}, {"alpha", 0.0}}, {.time = 100.0});
    transitions.advance(50.0);
    EXPECT_DOUBLE_EQ((*bag)["x"], 20.0);
    EXPECT_DOUBLE_EQ((*bag)["alpha"], 0.5);
    transitions.advance(50.0);
    EXPECT_EQ((*bag)["x"], 40.0);
    EXPECT_EQ((*bag)["alpha"], 1.0);
}

TEST_F(TransitionsTest, ZeroTimeJumpsToTheEndOnTheNextFrame) {
    int completions = 0;
    // Even a zero time waits for advance, so x is still 0 right after this call.
    transitions.to(bag, {{"x", 7.0}}, {.time = 0.0, .onComplete = [&] { ++completions; }});
    EXPECT_EQ((*bag)["x"], 0.0);
    transitions.advance(kFrame);
    EXPECT_EQ((*bag)["x"], 7.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionsTest, SkipsAPropertyTheTargetLacksAndLogsIt) {
    std::vector<std::string> warnings;
    // setLogSink returns the sink it replaces. The lambda refers to the local list of warnings, so
    // the old sink must be back before the test ends, and it is restored ahead of the ASSERT,
    // which can leave the test early.
    const LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Warning) {
            warnings.push_back(message);
        }
    });
    bool completed = false;
    // One missing property does not hold up the rest: x still arrives and the callback still runs.
    // The bag would accept a write to any name, so the check on rotation shows that no write was
    // tried.
    transitions.to(bag, {{"rotation", 90.0}, {"x", 10.0}},
                   {.time = 10.0, .onComplete = [&] { completed = true; }});
    transitions.advance(10.0);
    setLogSink(previous);
    EXPECT_FALSE(bag->has("rotation"));
    EXPECT_EQ((*bag)["x"], 10.0);
    EXPECT_TRUE(completed);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("rotation"), std::string::npos);
}

TEST_F(TransitionsTest, DropsATransitionWhoseTargetDiedWithoutCalling) {
    bool completed = false;
    // Expires only if the pending transition does not keep its target alive.
    std::weak_ptr<PropertyBag> watch = bag;
    transitions.to(bag, {{"x", 100.0}}, {.time = 100.0, .onComplete = [&] { completed = true; }});
    transitions.advance(50.0);
    bag.reset();
    EXPECT_TRUE(watch.expired());
    transitions.advance(100.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(transitions.pendingCount(), 0u);
    // A target already dead when the transition is asked for starts nothing.
    EXPECT_FALSE(transitions.to(watch, {{"x", 1.0}}));
}

// Cancel by handle, by tag, by target, by owner and all: what is cancelled stays where it was
// and never completes; what is not cancelled goes on.
struct CancelCase {
    std::string name;
    // Receives the manager, the handle and the target so that all cases share one signature; each
    // uses what it needs and returns the number of transitions it cancelled.
    std::function<std::size_t(Transitions&, TransitionHandle, PropertyBag&)> cancel;
    std::size_t expectedCancelled;
    // Whether the second transition, which has its own tag and target, still completes.
    bool otherSurvives;

    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class TransitionCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(TransitionCancel, CancelledTransitionsNeverComplete) {
    const CancelCase& c = GetParam();
    Transitions transitions;
    auto bag = std::make_shared<PropertyBag>(
        std::initializer_list<std::pair<const std::string, double>>{{"x", 0.0}});
    auto other = std::make_shared<PropertyBag>(
        std::initializer_list<std::pair<const std::string, double>>{{"x", 0.0}});
    int completions = 0;
    int otherCompletions = 0;
    const TransitionHandle handle = transitions.to(
        bag, {{"x", 100.0}},
        {.time = 100.0, .tag = "workingTrans", .onComplete = [&] { ++completions; }});
    transitions.to(other, {{"x", 100.0}},
                   {.time = 100.0, .tag = "walk", .onComplete = [&] { ++otherCompletions; }});
    // Both transitions are now halfway. If x stays at 50, the cancel neither jumped to the end nor
    // went back to the start.
    transitions.advance(50.0);
    EXPECT_EQ(c.cancel(transitions, handle, *bag), c.expectedCancelled);
    EXPECT_FALSE(transitions.isPending(handle));
    // This takes the clock to 150 ms, past both ends, so any transition still pending completes
    // here.
    transitions.advance(100.0);
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ((*bag)["x"], 50.0);
    EXPECT_EQ(otherCompletions, c.otherSurvives ? 1 : 0);
    // Cancelling again finds nothing.
    EXPECT_EQ(c.cancel(transitions, handle, *bag), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ByEveryKey, TransitionCancel,
    testing::Values(
        CancelCase{"handle",
                   [](Transitions& t, TransitionHandle h, PropertyBag&) { return t.cancel(h); }, 1,
                   true},
        CancelCase{"tag",
                   [](Transitions& t, TransitionHandle, PropertyBag&) {
                       return t.cancelTag("workingTrans");
                   },
                   1, true},
        CancelCase{
            "target",
            [](Transitions& t, TransitionHandle, PropertyBag& b) { return t.cancelTarget(b); }, 1,
            true},
        CancelCase{"all",
                   [](Transitions& t, TransitionHandle, PropertyBag&) { return t.cancelAll(); }, 2,
                   false}),
    [](const auto& info) { return info.param.name; });

TEST_F(TransitionsTest, TagCancelTakesEveryTransitionOfTheTagAndNoOther) {
    auto second = std::make_shared<PropertyBag>(
        std::initializer_list<std::pair<const std::string, double>>{{"x", 0.0}});
    transitions.to(bag, {{"x", 1.0}}, {.tag = "workingTrans"});
    // A transition still waiting out its delay counts as pending and must be cancelled with the
    // rest.
    transitions.to(second, {{"x", 1.0}}, {.delay = 300.0, .tag = "workingTrans"});
    // This tag begins with the cancelled one, so the match must be on the whole tag.
    transitions.to(bag, {{"y", 1.0}}, {.tag = "workingTrans2"});
    transitions.to(bag, {{"alpha", 0.0}}, {});
    EXPECT_EQ(transitions.cancelTag("workingTrans"), 2u);
    EXPECT_EQ(transitions.pendingCount(), 2u);
    EXPECT_EQ(transitions.cancelTag(""), 1u);  // the untagged one
}

TEST_F(TransitionsTest, CancellingInsideOnCompleteIsSafe) {
    auto second = std::make_shared<PropertyBag>(
        std::initializer_list<std::pair<const std::string, double>>{{"x", 0.0}});
    // Both handles are declared ahead of the calls because the first callback captures them by
    // reference. They are filled in before advance runs that callback.
    TransitionHandle own;
    TransitionHandle later;
    bool laterCompleted = false;
    // Starts at a value that cancel has no reason to return, so a 0 afterwards also proves that
    // the callback ran.
    std::size_t ownCancelled = 99;
    own = transitions.to(bag, {{"x", 10.0}}, {.time = 10.0, .onComplete = [&] {
                                                  ownCancelled = transitions.cancel(own);
                                                  transitions.cancel(later);
                                              }});
    // Ends in the same frame, later in the pass: cancelled before its turn.
    later = transitions.to(second, {{"x", 10.0}},
                           {.time = 10.0, .onComplete = [&] { laterCompleted = true; }});
    transitions.advance(10.0);
    EXPECT_EQ(ownCancelled, 0u);  // already ended: nothing left to cancel
    EXPECT_FALSE(laterCompleted);
    EXPECT_EQ((*bag)["x"], 10.0);
    EXPECT_EQ(transitions.pendingCount(), 0u);
}

TEST_F(TransitionsTest, CancelAllInsideOnCompleteStopsEvenWhatItStarted) {
    int completions = 0;
    // The order in the callback matters: the y transition is added first, so cancelAll has to
    // reach one started during the current pass as well as the alpha one, which is due in that
    // same pass.
    transitions.to(bag, {{"x", 10.0}}, {.time = 10.0, .onComplete = [&] {
                                            ++completions;
                                            transitions.to(bag, {{"y", 5.0}}, {.time = 10.0});
                                            transitions.cancelAll();
                                        }});
    transitions.to(bag, {{"alpha", 0.0}}, {.time = 10.0, .onComplete = [&] { ++completions; }});
    transitions.advance(10.0);
    // Gives the y transition its full 10 ms, so it would show in y if it had survived.
    transitions.advance(10.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ((*bag)["y"], 0.0);
    EXPECT_EQ(transitions.pendingCount(), 0u);
}

TEST_F(TransitionsTest, ChainsFromOnCompleteStartOnTheNextFrame) {
    // The cloud drift of a battle: each arrival starts the next leg.
    int legs = 0;
    // Hands itself on as the next callback. Call 1 sends x to 100, call 2 sends it to 200 and call
    // 3 starts nothing, so x rests at 200.
    std::function<void()> leg = [&] {
        ++legs;
        if (legs < 3) {
            transitions.to(bag, {{"x", legs * 100.0}}, {.time = 50.0, .onComplete = leg});
        }
    };
    transitions.to(bag, {{"x", 0.0}}, {.time = 0.0, .onComplete = leg});
    transitions.advance(kFrame);  // first leg's zero-time start ends at once
    EXPECT_EQ(legs, 1);
    EXPECT_EQ((*bag)["x"], 0.0);  // the chained leg has not moved yet
    // 25 of 50 ms towards 100 gives 50. If the time left over from the previous frame had counted,
    // x would already be at about 83.
    transitions.advance(25.0);
    EXPECT_DOUBLE_EQ((*bag)["x"], 50.0);
    // The two legs need 75 ms more; the spare steps show that nothing follows the third call.
    for (int i = 0; i < 10; ++i) {
        transitions.advance(25.0);
    }
    EXPECT_EQ(legs, 3);
    EXPECT_EQ((*bag)["x"], 200.0);
}

// A captured object whose destructor reaches back into the manager, as a scene's state can.
class CancelsOnDestruction {
  public:
    explicit CancelsOnDestruction(Transitions& transitions) : transitions_(transitions) {}
    // Without copies the destructor runs once for each object made; callbacks share the object
    // through a shared_ptr.
    CancelsOnDestruction(const CancelsOnDestruction&) = delete;
    ~CancelsOnDestruction() {
        transitions_.cancelAll();
        // The target is an empty weak_ptr, so nothing is started. The call is there to enter the
        // manager by a second route from inside a destructor.
        transitions_.to(std::weak_ptr<Tweenable>{}, {{"x", 1.0}});
    }

  private:
    Transitions& transitions_;
};

TEST_F(TransitionsTest, CallbackDestructorsMayCallBackIn) {
    int completions = 0;
    for (int i = 0; i < 8; ++i) {
        // The local pointer goes at the end of each round, leaving the stored callback as the
        // owner, so the destructor runs when the manager lets go of that callback. The ends fall
        // at 10, 20 and so on up to 80 ms.
        auto guard = std::make_shared<CancelsOnDestruction>(transitions);
        transitions.to(
            bag, {{"x", 1.0}},
            {.time = 10.0 * (i + 1), .onComplete = [guard, &completions] { ++completions; }});
    }
    EXPECT_EQ(transitions.pendingCount(), 8u);
    transitions.advance(10.0);  // the first ends; its callback dies and cancels the rest
    // Dropping the other callbacks destroys their guards too, and each of those calls cancelAll
    // again; the count must still come to zero.
    EXPECT_EQ(transitions.pendingCount(), 0u);
    transitions.advance(100.0);
    EXPECT_EQ(completions, 1);
    for (int i = 0; i < 4; ++i) {
        auto guard = std::make_shared<CancelsOnDestruction>(transitions);
        transitions.to(bag, {{"y", 1.0}}, {.onComplete = [guard] {}});
    }
    // The guards call cancelAll while these transitions are being removed, yet the result must
    // count all four.
    EXPECT_EQ(transitions.cancelTarget(*bag), 4u);
    EXPECT_EQ(transitions.pendingCount(), 0u);
}

}  // namespace
}  // namespace maros

/*
 * Plays the fixture's animations on tracks and checks the pose, the current entries and the
 * notices sent to a listener. Setting or queuing an animation creates a track entry; update then
 * moves time and starts queued entries, and apply poses the skeleton and delivers the events of
 * the keys passed. Mix durations come from a table that the fixture shares with the state. Mixed
 * poses are compared with values computed from skeletons posed by one animation alone. An entry
 * counts as shown only after an apply, which decides whether its successor mixes from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/AnimationStateListener.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonFixture.h"

namespace maros {
namespace {

// Keeps every notice as "kind:animation" (events as "event:name@time").
class Recorder : public AnimationStateListener {
  public:
    void onStart(TrackEntry& e) override { log.push_back("start:" + e.animation().name()); }
    void onInterrupt(TrackEntry& e) override { log.push_back("interrupt:" + e.animation().name()); }
    void onEnd(TrackEntry& e) override { log.push_back("end:" + e.animation().name()); }
    void onComplete(TrackEntry& e) override { log.push_back("complete:" + e.animation().name()); }
    void onEvent(TrackEntry&, const SkeletonEvent& event) override {
        events.push_back(event.name());
        // Holds the time carried by the event, which is that of the key and not that of the step
        // that reached it. This allows exact comparison.
        eventTimes.push_back(event.time);
    }

    std::vector<std::string> log;
    std::vector<std::string> events;
    std::vector<float> eventTimes;
};

class AnimationStateTest : public ::testing::Test {
  protected:
    // The state and the tests share one mix table, so a test can still add pairs or change the
    // default after the state exists. Pairs not listed here use the default, which is 0 at first.
    AnimationStateTest() {
        auto table = std::make_shared<AnimationStateData>(data);
        table->setMix("idle1", "attack2", 0.3f);
        table->setMix("idle1", "hurt2", 0.5f);
        mixes = table;
        state = std::make_unique<AnimationState>(mixes);
        state->setListener(&recorder);
    }

    // Advances in steps of 1/8 s (exact in binary) and poses the skeleton after each.
    void run(float seconds, float step = 0.125f) {
        // Half a step of slack keeps rounding from adding a step: run(0.375f) makes exactly 3
        // steps, at 0, 0.125 and 0.25.
        for (float t = 0; t + step / 2 < seconds; t += step) {
            // Time has to move before posing, so that after the loop the skeleton shows the time
            // reached.
            state->update(step);
            state->apply(skeleton);
        }
    }

    // The fixture posed by one animation alone at a time.
    Skeleton alone(const char* animation, float time) {
        // Starts from a fresh skeleton in its setup pose and applies the animation at full weight,
        // so nothing from earlier animations or mixes enters the reference values.
        Skeleton posed(data);
        data->findAnimation(animation)->apply(posed, time, true, 1.0f, MixBlend::Setup);
        return posed;
    }

    // Declared first because the skeleton below and the table in the constructor are built from
    // it.
    std::shared_ptr<const SkeletonData> data = testing::loadFixtureSkeleton();
    std::shared_ptr<AnimationStateData> mixes;
    Skeleton skeleton{data};
    std::unique_ptr<AnimationState> state;
    Recorder recorder;
};

TEST_F(AnimationStateTest, MixDurationComesFromTheTableOrTheDefault) {
    EXPECT_FLOAT_EQ(mixes->getMix(data->findAnimation("idle1"), *data->findAnimation("attack2")),
                    0.3f);
    EXPECT_FLOAT_EQ(mixes->getMix(data->findAnimation("walk4"), *data->findAnimation("attack2")),
                    0.0f);
    // An unknown animation name is refused and leaves the table alone.
    EXPECT_FALSE(mixes->setMix("idle1", "fly", 1.0f));
    mixes->defaultMix = 0.1f;
    ASSERT_NE(state->setAnimation(0, "walk4", true), nullptr);
    // Shows walk4 once. An entry replaced before its first apply is not mixed from, and
    // mixingFrom() below would be null.
    state->apply(skeleton);
    TrackEntry* attack = state->setAnimation(0, "attack2", false);
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->mixDuration, 0.1f);
    EXPECT_EQ(attack->mixingFrom()->animation().name(), "walk4");
    // An unknown name returns null and must leave the current entry playing.
    EXPECT_EQ(state->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state->getCurrent(0), attack);
}

TEST_F(AnimationStateTest, MixesTwoAnimationsOverTheMixDuration) {
    state->setAnimation(0, "idle1", true);
    // Brings idle1 to 0.5 s, so that a further 0.25 s puts it at 0.75 s while hurt2 is at 0.25 s.
    run(0.5f);
    TrackEntry* hurt = state->setAnimation(0, "hurt2", false);
    ASSERT_FLOAT_EQ(hurt->mixDuration, 0.5f);
    run(0.25f);  // half way through the mix: idle at 0.75 s, hurt at 0.25 s

    Skeleton idle = alone("idle1", 0.75f);
    Skeleton hurtPose = alone("hurt2", 0.25f);
    // 0.25 s of a 0.5 s mix. Both animations keep running during the mix, so each reference pose
    // is taken at its own time.
    const float mix = 0.5f;
    // Keyed by both: a cross-fade.
    EXPECT_NEAR(
        skeleton.findBone("torso")->rotation,
        idle.findBone("torso")->rotation * (1 - mix) + hurtPose.findBone("torso")->rotation * mix,
        1e-3);
    // Keyed by the old one only: back towards setup.
    EXPECT_NEAR(skeleton.findBone("hip")->y, 40 + (idle.findBone("hip")->y - 40) * (1 - mix), 1e-3);
    // Keyed by the new one only: up from setup.
    EXPECT_NEAR(skeleton.findBone("head")->scaleX,
                1 + (hurtPose.findBone("head")->scaleX - 1) * mix, 1e-3);

    run(0.25f);  // the mix is complete
    Skeleton hurtEnd = alone("hurt2", 0.5f);
    EXPECT_NEAR(skeleton.findBone("torso")->rotation, hurtEnd.findBone("torso")->rotation, 1e-4);
    // The hip is keyed by idle1 and not by hurt2, so it must end at its setup value, 40.
    EXPECT_NEAR(skeleton.findBone("hip")->y, 40, 1e-4);
    // One step past the end of the mix, by which the old entry must be released and its end
    // reported.
    run(0.125f);
    EXPECT_EQ(hurt->mixingFrom(), nullptr);
    EXPECT_EQ(recorder.log.back(), "end:idle1");
}

TEST_F(AnimationStateTest, WithoutAMixTheOldPropertiesReturnToSetupAtOnce) {
    state->setAnimation(0, "walk4", true);
    run(0.25f);
    EXPECT_NE(skeleton.findBone("legL")->rotation, -90);
    // walk4 to attack2 is not in the table, so the mix lasts 0 s. A single apply without any
    // update must already put the leg back to its setup angle of -90.
    state->setAnimation(0, "attack2", false);
    state->apply(skeleton);
    EXPECT_NEAR(skeleton.findBone("legL")->rotation, -90, 1e-4);
    EXPECT_NEAR(skeleton.findBone("hip")->y, 40, 1e-4);
}

TEST_F(AnimationStateTest, AnInterruptedMixLeavesNoHalfBlendedPose) {
    // Adds a pair to the shared table after the state was built; the change applies to entries set
    // from now on.
    mixes->setMix("walk4", "idle1", 0.5f);
    state->setAnimation(0, "walk4", true);
    run(0.125f);
    state->setAnimation(0, "idle1", true);
    run(0.25f);  // the legs, keyed by walk4 only, are half way back to setup
    // Makes sure the leg really is off its setup angle by more than one degree, or the checks
    // after the interruption would prove nothing.
    ASSERT_GT(std::abs(skeleton.findBone("legL")->rotation + 90), 1);
    // Interrupts the mix from walk4 to idle1 after half of it. The new entry mixes from idle1
    // alone, so what walk4 still contributed to legs and tail has to go at once and not linger.
    state->setAnimation(0, "attack2", false);
    run(0.125f);
    EXPECT_EQ(state->getCurrent(0)->mixingFrom()->animation().name(), "idle1");
    EXPECT_NEAR(skeleton.findBone("legL")->rotation, -90, 1e-4);
    EXPECT_NEAR(skeleton.findBone("tail")->shearY, 0, 1e-4);
}

TEST_F(AnimationStateTest, QueuedEntryStartsAfterItsDelay) {
    state->setAnimation(0, "idle1", true);
    run(0.25f);
    TrackEntry* attack = state->setAnimation(0, "attack2", false);
    TrackEntry* back = state->addAnimation(0, "idle1", true, 0.5f);
    ASSERT_NE(back, nullptr);
    // attack2 to idle1 is not in the table and would switch without a mix. Setting the duration on
    // the queued entry before it starts overrides that.
    back->mixDuration = 0.3f;
    EXPECT_EQ(attack->next(), back);
    // The delay counts from the start of attack2: at 0.375 s it is still current, at 0.5 s the
    // queued entry takes over with its own time at 0.
    run(0.375f);
    EXPECT_EQ(state->getCurrent(0), attack);
    run(0.125f);
    ASSERT_EQ(state->getCurrent(0), back);
    EXPECT_FLOAT_EQ(back->trackTime, 0.0f);
    EXPECT_EQ(back->mixingFrom(), attack);
    EXPECT_FLOAT_EQ(back->mixDuration, 0.3f);

    // delay <= 0: once the previous animation has played through (attack2 lasts 0.6 s).
    TrackEntry* again = state->setAnimation(0, "attack2", false);
    state->addAnimation(0, "walk4", true, 0.0f);
    // Four steps reach 0.5 s, short of the 0.6 s; the fifth reaches 0.625 s.
    run(0.5f);
    EXPECT_EQ(state->getCurrent(0), again);
    run(0.125f);
    EXPECT_EQ(state->getCurrent(0)->animation().name(), "walk4");
    // The 0.025 s by which the step overshot is given to the new entry, so queued animations do
    // not drift with the step size.
    EXPECT_NEAR(state->getCurrent(0)->trackTime, 0.025f, 1e-6);
}

TEST_F(AnimationStateTest, SettingAnAnimationDropsTheQueue) {
    state->setAnimation(0, "attack2", false);
    state->addAnimation(0, "idle1", true, 0.5f);
    run(0.125f);
    TrackEntry* hurt = state->setAnimation(0, "hurt2", false);
    EXPECT_EQ(hurt->next(), nullptr);
    // Far beyond both the 0.5 s delay of the dropped idle1 and the end of hurt2, so a surviving
    // queue entry would have become current.
    run(2.0f);
    // A non-looping animation that ended holds its last pose and stays current.
    EXPECT_EQ(state->getCurrent(0), hurt);
    EXPECT_TRUE(hurt->isComplete());
    EXPECT_FLOAT_EQ(hurt->animationTime(), 0.5f);
}

TEST_F(AnimationStateTest, EventsFireOnceAtTheirTimeAlsoAcrossLoops) {
    state->setAnimation(0, "walk4", true);
    state->apply(skeleton);  // the event at time 0 fires with the first pose
    EXPECT_EQ(recorder.events, std::vector<std::string>{"step"});
    for (int frame = 0; frame < 100; ++frame) {  // 1 2/3 s
        state->update(1.0f / 60);
        state->apply(skeleton);
    }
    // Two full loops and the start of a third: the key at time 0 fires again on each pass, and the
    // third pass has not reached 0.4 s.
    EXPECT_EQ(recorder.eventTimes, (std::vector<float>{0, 0.4f, 0, 0.4f, 0}));
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "complete:walk4"), 2);

    // A long step passes every key once; a non-looping animation fires its keys only once.
    recorder.events.clear();
    // The 5 s step would also carry walk4 over many "step" keys, but an animation replaced without
    // a mix fires none of them.
    state->setAnimation(0, "attack2", false);
    state->update(5.0f);
    state->apply(skeleton);
    state->update(5.0f);
    state->apply(skeleton);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"bam"});
}

TEST_F(AnimationStateTest, KeysPassedInTheStepThatStartsAQueuedEntryStillFire) {
    // attack2's "bam" at 0.3 s and idle1 queued at 0.3 s are passed by the same step; queued
    // a little earlier, attack2 is interrupted before its key.
    for (float delay : {0.3f, 0.29f}) {
        SCOPED_TRACE(delay);
        recorder.events.clear();
        state->setAnimation(0, "attack2", false);
        state->addAnimation(0, "idle1", true, delay);
        // Shows attack2 at time 0 first, so that it has a starting point from which keys are
        // counted as passed.
        state->apply(skeleton);
        // One step covers both the key at 0.3 s and the queued start. With a delay of 0.3 s
        // attack2 plays up to and including its key; with 0.29 s it stops just before.
        state->update(0.35f);
        state->apply(skeleton);
        EXPECT_EQ(state->getCurrent(0)->animation().name(), "idle1");
        EXPECT_EQ(recorder.events.size(), delay >= 0.3f ? 1u : 0u);
    }
    // Keys after the interruption do not fire: hurt2's "ouch-m" at 0.1 s.
    recorder.events.clear();
    state->setAnimation(0, "hurt2", false);
    state->apply(skeleton);
    // hurt2 is replaced at time 0, so the 0.5 s that follow must not reach its key at 0.1 s.
    state->setAnimation(0, "walk4", false);
    run(0.5f);
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "ouch-m"), 0);
}

TEST_F(AnimationStateTest, ReportsStartInterruptEndAndComplete) {
    state->setAnimation(0, "idle1", true);
    state->apply(skeleton);
    state->setAnimation(0, "attack2", false);
    // Long enough for the 0.3 s mix to finish, which ends idle1, and for attack2 to complete at
    // 0.6 s, in this order.
    run(0.75f);
    // Clearing ends the entry at once, which gives the last notice in the list.
    state->clearTrack(0);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"start:idle1", "interrupt:idle1", "start:attack2",
                                        "end:idle1", "complete:attack2", "end:attack2"}));
}

TEST_F(AnimationStateTest, ReplacingAnEntryNeverShownSkipsTheMix) {
    // The table lists 0.3 s for this pair, but without an apply in between idle1 was never
    // visible. It is ended straight away, with no interrupt notice, before attack2 starts.
    state->setAnimation(0, "idle1", true);
    TrackEntry* attack = state->setAnimation(0, "attack2", false);
    EXPECT_EQ(attack->mixingFrom(), nullptr);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"start:idle1", "end:idle1", "start:attack2"}));
}

// A listener that changes animations when told of an event, as a character does.
class Switcher : public AnimationStateListener {
  public:
    explicit Switcher(AnimationState& state) : state_(state) {}
    void onEvent(TrackEntry&, const SkeletonEvent& event) override {
        if (event.name() == "bam") {
            state_.setAnimation(0, "hurt2", false);
            state_.addAnimation(0, "idle1", true, 0.25f);
        }
    }

  private:
    AnimationState& state_;
};

TEST_F(AnimationStateTest, ListenersMayChangeAnimationsFromTheirCalls) {
    Switcher switcher(*state);
    state->setListener(&switcher);
    state->setAnimation(0, "attack2", false);
    // The third step passes "bam" at 0.3 s. The listener sets hurt2 during that apply, and with no
    // update since, attack2 is still the entry it mixes from.
    run(0.375f);
    ASSERT_NE(state->getCurrent(0), nullptr);
    EXPECT_EQ(state->getCurrent(0)->animation().name(), "hurt2");
    EXPECT_EQ(state->getCurrent(0)->mixingFrom()->animation().name(), "attack2");
    // Reaches the 0.25 s delay of the idle1 that the listener queued.
    run(0.25f);
    EXPECT_EQ(state->getCurrent(0)->animation().name(), "idle1");
}

TEST_F(AnimationStateTest, HigherTracksLayerOverLowerOnes) {
    state->setAnimation(0, "walk4", true);
    state->setAnimation(1, "attack2", false);
    run(0.25f);
    Skeleton walk = alone("walk4", 0.25f);
    Skeleton attack = alone("attack2", 0.25f);
    // attack2 on track 1 does not key the leg, so the value from track 0 shows through; the arm
    // takes the value of the higher track.
    EXPECT_NEAR(skeleton.findBone("legL")->rotation, walk.findBone("legL")->rotation, 1e-4);
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, attack.findBone("arm")->rotation, 1e-4);
    EXPECT_EQ(state->getCurrent(1)->trackIndex(), 1);
    // A track that was never used gives null, not an error.
    EXPECT_EQ(state->getCurrent(2), nullptr);
}

}  // namespace
}  // namespace maros

/*
 * Checks how animation keys become a pose: the curve between two keys, the search for the key in
 * force, and the effect of whole animations on bones, slots and draw order. The curve tests drive
 * a RotateTimeline directly, without a skeleton. The others load an animation, apply it to a
 * Skeleton at a given time and read the local values, so world transforms are not needed. They
 * also cover blending by alpha and turning across the 180 degree line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/CurveTimeline.h"
#include "engine/skeleton/RotateTimeline.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonFixture.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/SlotData.h"

namespace maros {
namespace {

// A bezier runs from (0, 0) to (1, 1) with the two control points given here. x is the share of
// time passed between the keys and expected the share of the change made by then.
struct CurveCase {
    CurveType type;
    float cx1, cy1, cx2, cy2;
    float x;
    float expected;
};

TEST(Curves, EvaluateLinearSteppedAndBezierSegments) {
    const CurveCase cases[] = {
        {CurveType::Linear, 0, 0, 1, 1, 0.25f, 0.25f},
        {CurveType::Linear, 0, 0, 1, 1, 1.0f, 1.0f},
        {CurveType::Stepped, 0, 0, 1, 1, 0.99f, 0.0f},
        {CurveType::Bezier, 0, 0, 1, 1, 0.3f, 0.3f},                // a straight bezier
        {CurveType::Bezier, 0.42f, 0, 0.58f, 1, 0.5f, 0.5f},        // symmetric ease in-out
        {CurveType::Bezier, 0.25f, 0.1f, 0.25f, 1, 0.5f, 0.8024f},  // the common "ease"
        {CurveType::Bezier, 0.25f, 0.1f, 0.25f, 1, 0.0f, 0.0f},
        {CurveType::Bezier, 0.25f, 0.1f, 0.25f, 1, 1.0f, 1.0f},
        {CurveType::Bezier, 0.6f, 0, 1, 0.4f, 0.5f, 0.1122f},  // slow start
        // Control points at the ends: flat or vertical tangents.
        {CurveType::Bezier, 0, 0, 0, 1, 0.1f, 0.4463f},
        {CurveType::Bezier, 1, 0, 1, 1, 0.9f, 0.5537f},
        {CurveType::Bezier, 1, 0, 0, 1, 0.5f, 0.5f},
        {CurveType::Bezier, 1, 0, 0, 1, 0.01f, 0.0f},
    };
    for (const CurveCase& c : cases) {
        RotateTimeline timeline(0);
        // The keys are at 0 and 1 seconds with angles 0 and 100, so time equals x and the angle is
        // 100 times the share. A turn below 180 degrees also keeps the short way round out of the
        // result.
        timeline.addFrame(0, 0, c.type, c.cx1, c.cy1, c.cx2, c.cy2);
        timeline.addFrame(1, 100, CurveType::Linear);
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " x " << c.x);
        EXPECT_NEAR(timeline.curvePercent(0, c.x), c.expected, 2e-3);
        EXPECT_NEAR(timeline.angleAt(c.x), 100 * c.expected, 0.2);
    }
}

// findKey gives the last key at or before the time, so a key takes effect exactly at its own time,
// and -1 means the time is before the first key. After the last key its value holds.
TEST(Curves, KeysAreFoundByTime) {
    RotateTimeline timeline(0);
    timeline.addFrame(0.5f, 10, CurveType::Linear);
    timeline.addFrame(1.0f, 20, CurveType::Linear);
    EXPECT_EQ(timeline.findKey(0.25f), -1);
    EXPECT_EQ(timeline.findKey(0.5f), 0);
    EXPECT_EQ(timeline.findKey(0.99f), 0);
    EXPECT_EQ(timeline.findKey(1.0f), 1);
    EXPECT_EQ(timeline.findKey(7.0f), 1);
    EXPECT_FLOAT_EQ(timeline.angleAt(0.75f), 15);
    EXPECT_FLOAT_EQ(timeline.angleAt(5.0f), 20);
}

struct PoseCase {
    const char* animation;
    float time;
    std::function<void(Skeleton&)> check;
};

class TimelineApplication : public ::testing::Test {
  protected:
    std::shared_ptr<const SkeletonData> data = testing::loadFixtureSkeleton();
};

TEST_F(TimelineApplication, AtAndBetweenKeys) {
    // The helpers return the checks as functions. Capturing by value matters, since the arguments
    // are gone by the time a check runs.
    auto rotation = [](const char* bone, float expected) {
        return [=](Skeleton& s) { EXPECT_NEAR(s.findBone(bone)->rotation, expected, 1e-3); };
    };
    auto attachment = [](const char* slot, bool shown) {
        return [=](Skeleton& s) { EXPECT_EQ(s.findSlot(slot)->attachment != nullptr, shown); };
    };
    auto armPlace = [](int place) {
        return [=](Skeleton& s) { EXPECT_EQ(s.drawOrder()[place], s.findSlotIndex("arm")); };
    };
    // Rotation keys are offsets from the setup pose: the arm rests at -30, so its key of 60 at 0.2
    // reads 30. In hurt2 the arm moves from place 5 to place 2, which pushes the tail from 2 to 3
    // and the head from 4 to 5. By 0.45 the arm is back at 5.
    const PoseCase cases[] = {
        {"idle1", 0.0f, rotation("torso", 0)},
        {"idle1", 0.25f, rotation("torso", 2)},  // symmetric bezier: half way at half time
        {"idle1", 0.5f, rotation("torso", 4)},
        {"idle1", 0.25f, [](Skeleton& s) { EXPECT_NEAR(s.findBone("hip")->y, 39, 1e-4); }},
        {"attack2", 0.1f, rotation("arm", -30)},  // stepped: the first key holds
        {"attack2", 0.2f, rotation("arm", 30)},
        {"attack2", 0.3f, rotation("arm", -10)},
        {"attack2", 0.6f, rotation("arm", -30)},
        {"attack2", 9.0f, rotation("arm", -30)},
        {"attack2", 0.15f,
         [](Skeleton& s) {
             EXPECT_NEAR(s.findBone("hand")->shearX, 5, 1e-4);
             EXPECT_NEAR(s.findBone("hand")->shearY, -5, 1e-4);
         }},
        {"attack2", 0.1f, attachment("effect", false)},
        {"attack2", 0.25f, attachment("effect", true)},
        {"attack2", 0.45f, attachment("effect", false)},
        {"attack2", 0.3f,
         [](Skeleton& s) { EXPECT_NEAR(s.findSlot("effect")->color.a, 0.5f, 1e-4); }},
        {"hurt2", 0.25f,
         [](Skeleton& s) {
             EXPECT_NEAR(s.findBone("head")->scaleX, 1.2f, 1e-4);
             EXPECT_NEAR(s.findBone("head")->scaleY, 0.8f, 1e-4);
             const Color& body = s.findSlot("body")->color;
             EXPECT_NEAR(body.r, 1, 1e-4);
             EXPECT_NEAR(body.g, 0.5f, 1e-4);
             EXPECT_NEAR(body.a, 1, 1e-4);
         }},
        {"hurt2", 0.05f, armPlace(5)},
        {"hurt2", 0.2f, armPlace(2)},
        {"hurt2", 0.2f,
         [](Skeleton& s) {
             // The slots the offset passes keep their order behind the arm.
             EXPECT_EQ(s.drawOrder()[3], s.findSlotIndex("tail"));
             EXPECT_EQ(s.drawOrder()[5], s.findSlotIndex("head"));
         }},
        {"hurt2", 0.45f, armPlace(5)},
        {"walk4", 0.1f, [](Skeleton& s) { EXPECT_NEAR(s.findBone("hip")->y, 41.5f, 1e-4); }},
        {"walk4", 0.2f, rotation("legL", -90)},
        {"walk4", 0.2f, [](Skeleton& s) { EXPECT_NEAR(s.findBone("tail")->shearY, 5, 1e-4); }},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.animation << " at " << c.time);
        // A new skeleton for each case keeps one animation's changes out of the next check.
        Skeleton skeleton(data);
        data->findAnimation(c.animation)->apply(skeleton, c.time, false, 1.0f, MixBlend::Setup);
        c.check(skeleton);
    }
}

TEST_F(TimelineApplication, AlphaBlendsFromSetupOrFromTheCurrentPose) {
    const Animation& attack = *data->findAnimation("attack2");
    Skeleton skeleton(data);
    Bone& arm = *skeleton.findBone("arm");
    // Keyed at 0.2: 60 degrees over a setup of -30.
    arm.rotation = 100;
    // Setup ignores the 100 degrees set above: -30 + 0.5 * 60 = 0.
    attack.apply(skeleton, 0.2f, false, 0.5f, MixBlend::Setup);
    EXPECT_NEAR(arm.rotation, 0, 1e-4);
    arm.rotation = 10;
    // Current starts from the bone as it is and goes half of the way to the keyed 30: 10 + 0.5 *
    // (30 - 10) = 20.
    attack.apply(skeleton, 0.2f, false, 0.5f, MixBlend::Current);
    EXPECT_NEAR(arm.rotation, 20, 1e-4);
}

// From 170 to -170 the short way is 20 degrees forward through 180, not 340 back through 0. A
// quarter of the time gives 170 + 5 = 175.
TEST(Timelines, RotationTurnsTheShortWayRound) {
    auto result = SkeletonJson::read(
        R"({"bones":[{"name":"a","rotation":0}],"animations":{"spin":{"bones":{"a":{"rotate":[
            {"time":0,"angle":170},{"time":1,"angle":-170}]}}}}})",
        "spin.json", nullptr);
    ASSERT_TRUE(result) << result.error();
    Skeleton skeleton(result.value());
    result.value()->animations[0].apply(skeleton, 0.5f, false, 1.0f, MixBlend::Setup);
    // The sign is dropped because 180 and -180 are the same direction and rounding can lead to
    // either.
    EXPECT_NEAR(std::abs(RotateTimeline::wrapDegrees(skeleton.bones()[0].rotation)), 180, 1e-3);
    result.value()->animations[0].apply(skeleton, 0.25f, false, 1.0f, MixBlend::Setup);
    EXPECT_NEAR(RotateTimeline::wrapDegrees(skeleton.bones()[0].rotation), 175, 1e-3);
}

}  // namespace
}  // namespace maros

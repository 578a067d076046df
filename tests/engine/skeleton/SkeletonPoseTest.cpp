/*
 * Checks how a Skeleton turns local bone values into world transforms, and how its skins and
 * attachments are chosen. The expected matrices are computed here in double precision from the
 * same angle, scale and shear values that go into small two-bone skeletons written as JSON. The
 * transform tests follow one order: build the data, construct a Skeleton, set flips or position,
 * call updateWorldTransform, then read the world fields of the bones. The remaining tests use the
 * fixture to check lookup by name, the return to the setup pose and the resting place of selected
 * bones.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonFixture.h"
#include "engine/skeleton/SkeletonJson.h"

namespace maros {
namespace {

using Matrix = std::array<double, 4>;  // a b c d

double rad(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Builds a bone's own basis. The columns are its axes: (a, c) is the x axis at rotation + shearX,
// and (b, d) the y axis at rotation + 90 + shearY, each stretched by its scale. For rotation 30
// and scale 2 this gives about {1.732, -1, 1, 1.732}.
Matrix local(double rotation, double scaleX, double scaleY, double shearX, double shearY) {
    return {
        std::cos(rad(rotation + shearX)) * scaleX, std::cos(rad(rotation + 90 + shearY)) * scaleY,
        std::sin(rad(rotation + shearX)) * scaleX, std::sin(rad(rotation + 90 + shearY)) * scaleY};
}

// The parent goes on the left, so the child's basis is applied first. Swapping the arguments gives
// another matrix as soon as turning and uneven scaling are combined.
Matrix multiply(const Matrix& p, const Matrix& l) {
    return {p[0] * l[0] + p[1] * l[2], p[0] * l[1] + p[1] * l[3], p[2] * l[0] + p[3] * l[2],
            p[2] * l[1] + p[3] * l[3]};
}

// Each argument is a piece of JSON set between a comma and a closing brace. It therefore needs at
// least one member and no comma at either end. With no attachments in the data, no atlas has to be
// passed.
std::shared_ptr<const SkeletonData> twoBones(const std::string& parent, const std::string& child) {
    std::string json =
        R"({"bones":[{"name":"p",)" + parent + R"(},{"name":"c","parent":"p",)" + child + "}]}";
    auto result = SkeletonJson::read(json, "pose.json", nullptr);
    EXPECT_TRUE(result) << result.error();
    return result ? result.value() : nullptr;
}

// parentMatrix is used to check the child's position and expected to check its basis. They are
// kept apart because a mode changes what the child inherits in its basis, but not where it is
// placed.
struct ModeCase {
    const char* name;
    const char* parent;
    const char* child;
    Matrix parentMatrix;
    Matrix expected;  // the child's world basis
};

// Parent: at (10, 20), turned 30 degrees, scaled 2. Child: at (5, 0), own rotation, scale and
// shear; its world position is always the parent's transform of (5, 0).
const char* kParent = R"("x":10,"y":20,"rotation":30,"scaleX":2,"scaleY":2)";
const Matrix kParentMatrix = local(30, 2, 2, 0, 0);
// These numbers repeat those in the CHILD macro and must change with them. The x axis lies at 15 +
// 10 = 25 degrees, and the y axis at 105 degrees with length 1.5.
const Matrix kChildLocal = local(15, 1, 1.5, 10, 0);
// The parent's basis split in two: this is the turn without the scale, and kScale2 is the scale
// without the turn. The modes that drop one part are checked against the other.
const Matrix kTurn30 = local(30, 1, 1, 0, 0);
const Matrix kScale2 = {2, 0, 0, 2};

class TransformModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TransformModes, GiveTheExpectedWorldBasis) {
    const ModeCase& c = GetParam();
    Skeleton skeleton(twoBones(c.parent, c.child));
    skeleton.updateWorldTransform();
    const Bone& parent = skeleton.bones()[0];
    const Bone& child = skeleton.bones()[1];
    const Matrix& p = c.parentMatrix;
    // For kParent the child at (5, 0) lands at about x = 10 + 1.732 * 5 = 18.66 and y = 20 + 1 * 5
    // = 25.
    EXPECT_NEAR(child.worldX, p[0] * child.x + p[1] * child.y + parent.worldX, 1e-4);
    EXPECT_NEAR(child.worldY, p[2] * child.x + p[3] * child.y + parent.worldY, 1e-4);
    EXPECT_NEAR(child.a, c.expected[0], 1e-5);
    EXPECT_NEAR(child.b, c.expected[1], 1e-5);
    EXPECT_NEAR(child.c, c.expected[2], 1e-5);
    EXPECT_NEAR(child.d, c.expected[3], 1e-5);
}

// The pieces are joined as adjacent string literals, so mode has to be a literal itself. scaleX is
// left out and takes its default of 1, as kChildLocal expects.
#define CHILD(mode) R"("x":5,"rotation":15,"scaleY":1.5,"shearX":10,"transform":")" mode "\""

// With the parent mirrored in x, noScaleOrReflection keeps the x axis at (-1, 0) but sets the y
// axis a quarter turn on from it, at (0, -1). The result is a half turn, not a mirror image. The
// function at the end makes the case names into test names, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformModes,
    ::testing::Values(
        ModeCase{"normal", kParent, CHILD("normal"), kParentMatrix,
                 multiply(kParentMatrix, kChildLocal)},
        ModeCase{"onlyTranslation", kParent, CHILD("onlyTranslation"), kParentMatrix, kChildLocal},
        ModeCase{"noRotationOrReflection", kParent, CHILD("noRotationOrReflection"), kParentMatrix,
                 multiply(kScale2, kChildLocal)},
        ModeCase{"noScale", kParent, CHILD("noScale"), kParentMatrix,
                 multiply(kTurn30, kChildLocal)},
        ModeCase{"noScaleOrReflection", kParent, CHILD("noScaleOrReflection"), kParentMatrix,
                 multiply(kTurn30, kChildLocal)},
        // A mirrored parent: noScale keeps the mirroring, noScaleOrReflection drops it.
        ModeCase{"mirroredNoScale", R"("scaleX":-1)", R"("x":5,"transform":"noScale")",
                 Matrix{-1, 0, 0, 1}, Matrix{-1, 0, 0, 1}},
        ModeCase{"mirroredNoScaleOrReflection", R"("scaleX":-1)",
                 R"("x":5,"transform":"noScaleOrReflection")", Matrix{-1, 0, 0, 1},
                 Matrix{-1, 0, 0, -1}},
        ModeCase{"shearedNormal", R"("shearY":20)", R"("y":4,"shearX":-10)", local(0, 1, 1, 0, 20),
                 multiply(local(0, 1, 1, 0, 20), local(0, 1, 1, -10, 0))}),
    [](const auto& info) { return std::string(info.param.name); });

// An unflipped skeleton at the origin is the reference. Mirroring its result and then adding the
// skeleton's position must give the flipped one, whichever transform mode the child has. The first
// bone at (3, 10), for example, comes out at (103, 190) with flipY.
TEST(SkeletonPose, FlipsMirrorAroundTheSkeletonOrigin) {
    struct Case {
        bool flipX;
        bool flipY;
        const char* mode;
    };
    for (Case c : {Case{false, true, "normal"}, Case{true, false, "normal"},
                   Case{true, true, "onlyTranslation"}, Case{false, true, "noScale"}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : ""));
        auto data =
            twoBones(R"("x":3,"y":10,"rotation":20)",
                     std::string(R"("x":6,"y":5,"rotation":10,"transform":")") + c.mode + "\"");
        Skeleton plain(data);
        plain.updateWorldTransform();
        Skeleton flipped(data);
        flipped.flipX = c.flipX;
        flipped.flipY = c.flipY;
        flipped.x = 100;
        flipped.y = 200;
        flipped.updateWorldTransform();
        double sx = c.flipX ? -1 : 1;
        double sy = c.flipY ? -1 : 1;
        for (std::size_t i = 0; i < 2; ++i) {
            const Bone& p = plain.bones()[i];
            const Bone& f = flipped.bones()[i];
            EXPECT_NEAR(f.worldX, p.worldX * sx + 100, 1e-4);
            EXPECT_NEAR(f.worldY, p.worldY * sy + 200, 1e-4);
            // a and b feed world x and so take the sign of flipX, while c and d feed world y and
            // take that of flipY.
            EXPECT_NEAR(f.a, p.a * sx, 1e-5);
            EXPECT_NEAR(f.b, p.b * sx, 1e-5);
            EXPECT_NEAR(f.c, p.c * sy, 1e-5);
            EXPECT_NEAR(f.d, p.d * sy, 1e-5);
        }
    }
}

TEST(SkeletonPose, FindsBonesWithTheirSetupPosition) {
    Skeleton skeleton(testing::loadFixtureSkeleton());
    ASSERT_NE(skeleton.rootBone(), nullptr);
    EXPECT_EQ(skeleton.rootBone()->data().name, "root");
    Bone* torso = skeleton.findBone("torso");
    ASSERT_NE(torso, nullptr);
    // The bone's pose is separate from the shared setup data: changing y leaves data().y at 10,
    // and that value is what the reset copies back.
    torso->y = 99;
    EXPECT_FLOAT_EQ(torso->data().y, 10);
    EXPECT_EQ(skeleton.findBone("wing"), nullptr);
    skeleton.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(torso->y, 10);
}

TEST(SkeletonPose, SkinsAndAttachmentsPerSlot) {
    Skeleton skeleton(testing::loadFixtureSkeleton());
    Slot* head = skeleton.findSlot("head");
    ASSERT_NE(head, nullptr);
    // No skin worn: setup attachments come from the default skin.
    ASSERT_NE(head->attachment, nullptr);
    const Attachment* plainHead = head->attachment;
    EXPECT_EQ(skeleton.findSlot("effect")->attachment, nullptr);

    EXPECT_TRUE(skeleton.setSkin("red"));
    ASSERT_NE(head->attachment, nullptr);
    EXPECT_NE(head->attachment, plainHead);
    // Attachments the red skin lacks still come from the default skin.
    EXPECT_NE(skeleton.getAttachment(skeleton.findSlotIndex("body"), "body"), nullptr);
    // An unknown skin name is refused and the skin worn before stays on.
    EXPECT_FALSE(skeleton.setSkin("blue"));
    EXPECT_EQ(skeleton.skin()->name(), "red");

    EXPECT_TRUE(skeleton.setSkin("default"));
    // The pointer is the same as at the start, so going back to the default skin finds the same
    // attachment again.
    EXPECT_EQ(head->attachment, plainHead);

    EXPECT_TRUE(skeleton.setAttachment("effect", "spark"));
    EXPECT_NE(skeleton.findSlot("effect")->attachment, nullptr);
    // An empty name empties the slot and counts as success. A name found in no skin, or an unknown
    // slot, gives false.
    EXPECT_TRUE(skeleton.setAttachment("effect", ""));
    EXPECT_EQ(skeleton.findSlot("effect")->attachment, nullptr);
    EXPECT_FALSE(skeleton.setAttachment("effect", "sword"));
    EXPECT_FALSE(skeleton.setAttachment("cape", "spark"));
}

TEST(SkeletonPose, FixtureSetupPoseIsWhereItWasDrawn) {
    Skeleton skeleton(testing::loadFixtureSkeleton());
    skeleton.updateWorldTransform();
    const Bone& hand = *skeleton.findBone("hand");
    // The hand sits 25 along an arm that starts at (15, 85) and points 30 degrees down, which is
    // about (36.65, 72.5).
    EXPECT_NEAR(hand.worldX, 15 + 25 * std::cos(rad(-30)), 1e-4);
    EXPECT_NEAR(hand.worldY, 85 + 25 * std::sin(rad(-30)), 1e-4);
    // onlyTranslation: the hand does not turn with the arm.
    EXPECT_NEAR(hand.a, 1, 1e-6);
    EXPECT_NEAR(hand.c, 0, 1e-6);
    const Bone& tail = *skeleton.findBone("tail");
    EXPECT_NEAR(tail.worldX, -15, 1e-5);
    EXPECT_NEAR(tail.worldY, 45, 1e-5);
    EXPECT_NEAR(tail.a, 1.2, 1e-6);
}

}  // namespace
}  // namespace maros

/*
 * Checks how skeleton JSON becomes SkeletonData and how unusable input is refused. Some tests load
 * a shared fixture, optionally with a load scale; the rest hand JSON text, a source name and the
 * fixture atlas straight to SkeletonJson::read. The atlas takes part because attachments are
 * resolved to its regions while reading. Timelines are checked by posing a Skeleton with an
 * Animation and looking at its bones. The fixture's numbers are repeated as literals, so a change
 * to the fixture needs a matching change here.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonFixture.h"
#include "engine/skeleton/SkeletonJson.h"

namespace maros {
namespace {

TEST(SkeletonJson, ReadsTheFixtureInFileOrder) {
    auto data = testing::loadFixtureSkeleton();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->hash, "fixture");
    EXPECT_FLOAT_EQ(data->height, 128);

    ASSERT_EQ(data->bones.size(), 9u);
    EXPECT_EQ(data->bones[0].name, "root");
    // Parents are indices into the same bones array, and -1 marks a bone without one. That is why
    // the arm's parent can serve as a subscript below.
    EXPECT_EQ(data->bones[0].parent, -1);
    const BoneData* arm = data->findBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(data->bones[arm->parent].name, "torso");
    EXPECT_FLOAT_EQ(arm->rotation, -30);
    EXPECT_FLOAT_EQ(arm->length, 25);
    EXPECT_EQ(data->findBone("head")->transformMode, TransformMode::NoScale);
    EXPECT_EQ(data->findBone("hand")->transformMode, TransformMode::OnlyTranslation);
    EXPECT_EQ(data->findBone("tail")->transformMode, TransformMode::NoRotationOrReflection);
    EXPECT_FLOAT_EQ(data->findBone("tail")->scaleX, 1.2f);

    ASSERT_EQ(data->slots.size(), 8u);
    EXPECT_EQ(data->findSlot("effect")->blendMode, BlendMode::Additive);
    EXPECT_EQ(data->findSlot("effect")->attachmentName, "");
    EXPECT_NEAR(data->findSlot("legR")->color.r, 224.0 / 255, 1e-6);

    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0].name(), "default");
    EXPECT_EQ(data->skins[1].name(), "red");

    ASSERT_EQ(data->animations.size(), 5u);
    // Indices follow the order in the file. A reader going through a key-sorted JSON object would
    // lose it: attack2 would then come before idle1.
    EXPECT_EQ(data->animations[0].name(), "idle1");
    EXPECT_EQ(data->animations[3].name(), "walk4");
    EXPECT_FLOAT_EQ(data->findAnimation("attack2")->duration(), 0.6f);
    EXPECT_FLOAT_EQ(data->findAnimation("walk4")->duration(), 0.8f);

    ASSERT_EQ(data->events.size(), 4u);
    EXPECT_EQ(data->findEvent("bam")->intValue, 1);
    const auto& hurtEvents = data->findAnimation("hurt2")->events().events();
    ASSERT_EQ(hurtEvents.size(), 1u);
    EXPECT_EQ(hurtEvents[0].name(), "ouch-m");
    EXPECT_EQ(hurtEvents[0].stringValue, "hit");
}

TEST(SkeletonJson, ReadsRegionAndMeshAttachments) {
    auto data = testing::loadFixtureSkeleton();
    ASSERT_TRUE(data);
    const Skin& skin = data->skins[0];
    int tailSlot = data->findSlot("tail")->index;
    int bodySlot = data->findSlot("body")->index;
    int headSlot = data->findSlot("head")->index;

    auto* tail = dynamic_cast<const MeshAttachment*>(skin.getAttachment(tailSlot, "tail"));
    ASSERT_NE(tail, nullptr);
    EXPECT_TRUE(tail->weighted());
    EXPECT_EQ(tail->vertexCount(), 4);
    EXPECT_EQ(tail->geometry().bones.size(), 12u);

    auto* body = dynamic_cast<const MeshAttachment*>(skin.getAttachment(bodySlot, "body"));
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->weighted());
    EXPECT_EQ(body->vertexCount(), 5);
    // Twelve indices make four triangles. UVs lie flat as u, v pairs, so vertex 4, the fifth, has
    // its pair at 2 * 4 = 8 and at 9. The expected values are pixels over a page size of 128, not
    // coordinates within the region.
    EXPECT_EQ(body->triangles().size(), 12u);
    // The centre vertex sits in the middle of the body region on the page.
    EXPECT_FLOAT_EQ(body->uvs()[8], 22.0f / 128);
    EXPECT_FLOAT_EQ(body->uvs()[9], 72.0f / 128);

    auto* red =
        dynamic_cast<const RegionAttachment*>(data->skins[1].getAttachment(headSlot, "head"));
    ASSERT_NE(red, nullptr);
    // The skin's key is "head", but the region comes from the attachment's path, so two skins can
    // put different images under one name.
    EXPECT_EQ(red->path(), "head-red");
    EXPECT_EQ(red->region().name, "head-red");
}

TEST(SkeletonJson, LoadScaleMultipliesLengthsAndPositions) {
    // At half scale the arm's length of 25 from the first test becomes 12.5, while its rotation
    // stays -30 and the tail's scaleX stays 1.2. Scaling those too would distort the pose instead
    // of shrinking it.
    auto data = testing::loadFixtureSkeleton(0.5f);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->findBone("arm")->x, 7.5f);
    EXPECT_FLOAT_EQ(data->findBone("arm")->length, 12.5f);
    EXPECT_FLOAT_EQ(data->findBone("arm")->rotation, -30);
    EXPECT_FLOAT_EQ(data->findBone("tail")->scaleX, 1.2f);
    auto* head = dynamic_cast<const RegionAttachment*>(
        data->skins[0].getAttachment(data->findSlot("head")->index, "head"));
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->placement().width, 16);
    EXPECT_FLOAT_EQ(head->placement().y, 8);
    // Translate keys are lengths too; rotations are not.
    Skeleton skeleton(data);
    // At time 0.2 the hip stands at its scaled setup height, 20, plus the scaled key offset, 1.5.
    // Were the bones scaled but not the keys, the offset would be 3 and the sum 23.
    data->findAnimation("walk4")->apply(skeleton, 0.2f, false, 1.0f, MixBlend::Setup);
    EXPECT_FLOAT_EQ(skeleton.findBone("hip")->y, 20 + 1.5f);
    data->findAnimation("idle1")->apply(skeleton, 0.5f, false, 1.0f, MixBlend::Setup);
    EXPECT_FLOAT_EQ(skeleton.findBone("torso")->rotation, 4);
}

TEST(SkeletonJson, ReadsTheLaterSkinListAndCurveForms) {
    // Skins are a list of named objects here, whereas the error cases below key them by name; the
    // reader takes both. The second skin has no attachments member and still has to load.
    // Attachment "h" gives neither type nor size and is found through its path.
    auto result = SkeletonJson::read(
        R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","attachment":"h"}],
            "skins":[{"name":"default","attachments":{"s":{"h":{"path":"head"}}}},{"name":"bare"}],
            "animations":{"turn":{"bones":{"a":{"rotate":[
                {"time":0,"angle":0,"curve":0.25,"c2":0.1,"c3":0.25,"c4":1},
                {"time":1,"angle":100}]}}}}})",
        "later.json", testing::loadFixtureAtlas());
    ASSERT_TRUE(result) << result.error();
    const SkeletonData& data = *result.value();
    ASSERT_EQ(data.skins.size(), 2u);
    EXPECT_EQ(data.skins[1].name(), "bare");
    EXPECT_NE(data.skins[0].getAttachment(0, "h"), nullptr);
    Skeleton skeleton(result.value());
    // The curve is a cubic Bezier with control points (0.25, 0.1) and (0.25, 1). Time 0.5 is
    // reached at a curve parameter near 0.70, where the curve's height is about 0.802; of a 100
    // degree turn that is 80.24. Linear interpolation would give 50.
    data.animations[0].apply(skeleton, 0.5f, false, 1.0f, MixBlend::Setup);
    EXPECT_NEAR(skeleton.bones()[0].rotation, 80.24f, 0.05f);
}

// One refused input, with a fragment that the error text has to contain.
struct BadSkeleton {
    const char* json;
    const char* message;
};

class SkeletonJsonErrors : public ::testing::TestWithParam<BadSkeleton> {};

TEST_P(SkeletonJsonErrors, NameTheFileAndTheElement) {
    auto atlas = testing::loadFixtureAtlas();
    auto result = SkeletonJson::read(GetParam().json, "bad.json", atlas);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error().find("bad.json"), std::string::npos) << result.error();
    EXPECT_NE(result.error().find(GetParam().message), std::string::npos) << result.error();
}

// Numbers are limited by the type they end up in: 1e400 overflows a double while parsing, 1e39
// fits a double but not a float, and bone 3e9 is above 2147483647. Six UV numbers make three
// vertices, so triangle index 3 is one too far. A weighted vertex reads count, bone, x, y, weight:
// 1,7,0,0,1 asks for bone 7 where one bone exists. With a single slot, moving it by 4 leaves the
// list, and 2147483000 repeats this close to the int limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonJsonErrors,
    ::testing::Values(
        BadSkeleton{"{ \"bones\": [", "not JSON"}, BadSkeleton{"[]", "top level is not an object"},
        BadSkeleton{R"({"bones":[{"name":"a","rotation":1e400}]})", "number overflow"},
        BadSkeleton{R"({"bones":[{"name":"a","x":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[
                        ]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]})",
                    "nested deeper"},
        BadSkeleton{R"({"bones":[{"name":"a"},{"name":"b","parent":"x"}]})",
                    "bone 'b': parent 'x' is not defined"},
        BadSkeleton{R"({"bones":[{"name":"a","x":"far"}]})", "bone 'a': 'x' is not a number"},
        BadSkeleton{R"({"bones":[{"name":"a","transform":"odd"}]})", "unknown transform mode"},
        BadSkeleton{R"({"bones":[{"name":"a","y":1e39}]})", "bone 'a': 'y' is out of range"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"b"}]})",
                    "slot 's': bone 'b' is not defined"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz"}]})",
                    "slot 's': bad colour 'zz'"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
                        "skins":{"default":{"s":{"x":{"width":4,"height":4}}}}})",
                    "skin 'default', slot 's', attachment 'x': region 'x' is not in the atlas"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
                        "skins":{"default":{"s":{"m":{"type":"mesh","path":"body",
                        "uvs":[0,0,1,0,1,1],"triangles":[0,1,3],"vertices":[0,0,1,0,1,1]}}}}})",
                    "attachment 'm': triangle index 3 is out of range"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
                        "skins":{"default":{"s":{"m":{"type":"mesh","path":"body",
                        "uvs":[0,0,1,0],"triangles":[0,1,0],"vertices":[1,7,0,0,1,1,0,0,0,1]}}}}})",
                    "names bone 7 that does not exist"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
                        "skins":{"default":{"s":{"m":{"type":"mesh","path":"body",
                        "uvs":[0,0,1,0],"triangles":[0,1,0],"vertices":[1,3e9,0,0,1,1,0,0,0,1]}}}}})",
                    "a weighted vertex's bone is out of range"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"animations":{"run":{"bones":{"a":{"rotate":[
                        {"time":0,"curve":"wobbly"}]}}}}})",
                    "animation 'run', bone 'a', rotate: unknown curve 'wobbly'"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"animations":{"run":{"bones":{"a":{"rotate":[
                        {"time":1},{"time":0.5}]}}}}})",
                    "keys are not in time order"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"animations":{"run":{"events":[
                        {"time":0,"name":"boom"}]}}})",
                    "animation 'run', events: event 'boom' is not defined"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
                        "animations":{"run":{"drawOrder":[{"time":0,"offsets":[
                        {"slot":"s","offset":4}]}]}}})",
                    "slot 's' moves out of the slot list"},
        BadSkeleton{R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
                        "animations":{"run":{"drawOrder":[{"time":0,"offsets":[
                        {"slot":"s","offset":2147483000}]}]}}})",
                    "slot 's' moves out of the slot list"}));

}  // namespace
}  // namespace maros

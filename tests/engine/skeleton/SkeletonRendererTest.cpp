/*
 * Checks the way from a posed skeleton to drawn pixels. SkeletonMeshBuilder walks the draw order
 * and gathers vertices and indices into batches, and the first tests read positions, texture
 * coordinates, colours and batch splits from these. SkeletonRenderer turns the batches into Mesh
 * children of a Group, tested for reuse over several redraws. The last test draws four poses with
 * the display renderer and compares them with a stored picture. World transforms have to be
 * updated before building or redrawing.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "engine/display/Group.h"
#include "engine/display/Mesh.h"
#include "engine/display/Renderer.h"
#include "engine/display/Texture.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonFixture.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonMeshBuilder.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace maros {
namespace {

void expectVertex(const MeshVertex& v, double x, double y) {
    EXPECT_NEAR(v.x, x, 1e-3);
    EXPECT_NEAR(v.y, y, 1e-3);
}

class MeshBuilding : public ::testing::Test {
  protected:
    // The builder needs world transforms, so they are computed once here for the tests that leave
    // the bones alone.
    MeshBuilding() { skeleton.updateWorldTransform(); }

    // The first vertex a slot contributes to the single batch of the setup pose.
    const MeshVertex& firstVertexOf(std::span<const SkeletonDrawBatch> batches, const char* slot) {
        // Adds up the vertices of the slots drawn before the named one: 4 for a region,
        // vertexCount for a mesh. This holds while those slots share the first batch and none is
        // left out for being transparent. The named slot has to exist and show an attachment. The
        // vertices are contiguous, so callers take the address and read on from there.
        std::size_t index = 0;
        for (int slotIndex : skeleton.drawOrder()) {
            const Slot& s = skeleton.slots()[slotIndex];
            if (s.data().name == slot) {
                break;
            }
            if (s.attachment != nullptr) {
                index += s.attachment->type() == AttachmentType::Region
                             ? 4
                             : static_cast<const MeshAttachment*>(s.attachment)->vertexCount();
            }
        }
        return batches[0].vertices[index];
    }

    // Members are initialised in the order they are declared, so data has to stay above the
    // skeleton built from it.
    std::shared_ptr<const SkeletonData> data = testing::loadFixtureSkeleton();
    Skeleton skeleton{data};
    SkeletonMeshBuilder builder;
};

TEST_F(MeshBuilding, SetupPoseIsOneBatchOfEveryAttachment) {
    auto batches = builder.build(skeleton);
    ASSERT_EQ(batches.size(), 1u);
    // 5 regions of 4 corners and 2 triangles, a mesh of 4 and one of 5 vertices.
    EXPECT_EQ(batches[0].vertices.size(), 5u * 4 + 4 + 5);
    // That is 10 + 2 + 4 = 16 triangles, or 48 indices, over 29 vertices.
    EXPECT_EQ(batches[0].indices.size(), 3u * (5 * 2 + 2 + 4));
    // Indices count from the start of the batch, not of the attachment, so each attachment's
    // indices have to be shifted by the vertices before it and still stay below the total.
    for (std::int32_t index : batches[0].indices) {
        EXPECT_LT(index, static_cast<std::int32_t>(batches[0].vertices.size()));
    }
}

TEST_F(MeshBuilding, PlacesRegionsAndMeshesWhereTheyWereDrawn) {
    auto batches = builder.build(skeleton);
    // The head: a 32 x 32 square centred 16 above the head bone at (0, 95); corners from the
    // bottom-left, clockwise in y-up space.
    const MeshVertex* head = &firstVertexOf(batches, "head");
    expectVertex(head[0], -16, 95);
    expectVertex(head[1], -16, 127);
    expectVertex(head[2], 16, 127);
    expectVertex(head[3], 16, 95);
    // The sword lost 2 pixels of whitespace on each side: 8 x 36 inside its 12 x 40 box.
    double handX = 15 + 25 * std::cos(-30 * std::numbers::pi / 180);
    // The sine of -30 degrees is -0.5, so the hand is 25 * 0.5 = 12.5 below the start of the arm.
    double handY = 85 - 12.5;
    const MeshVertex* sword = &firstVertexOf(batches, "weapon");
    // The trimmed picture is 8 wide, so it reaches 4 to either side of the hand. Its full box
    // starts 2 below the hand, and the stripped border brings the visible edge up to the hand
    // itself.
    expectVertex(sword[0], handX - 4, handY);
    expectVertex(sword[2], handX + 4, handY + 36);
    // The weighted tail lands on the corners it was rigged to.
    const MeshVertex* tail = &firstVertexOf(batches, "tail");
    // The four corners run clockwise from the top left and span 16 by 40.
    expectVertex(tail[0], -23, 45);
    expectVertex(tail[1], -7, 45);
    expectVertex(tail[2], -7, 5);
    expectVertex(tail[3], -23, 5);
}

// On the page v grows downwards, so the bottom of the head has the larger v. Its region runs from
// 2 to 34 in both directions, which is the 32 pixels of the square.
TEST_F(MeshBuilding, TextureCoordinatesFollowThePackedRegion) {
    auto batches = builder.build(skeleton);
    const MeshVertex* head = &firstVertexOf(batches, "head");
    EXPECT_FLOAT_EQ(head[0].u, 2.0f / 128);  // bottom-left of the picture
    EXPECT_FLOAT_EQ(head[0].v, 34.0f / 128);
    EXPECT_FLOAT_EQ(head[2].u, 34.0f / 128);  // top-right
    EXPECT_FLOAT_EQ(head[2].v, 2.0f / 128);
    // The arm is stored turned counter-clockwise: its picture's top-right corner is the top-left
    // of its area on the page.
    const MeshVertex* arm = &firstVertexOf(batches, "arm");
    // The turned arm covers 10 pixels across and 28 down on the page, from (86, 2) to (96, 30), so
    // the upright picture is 28 wide and 10 high.
    EXPECT_FLOAT_EQ(arm[2].u, 86.0f / 128);
    EXPECT_FLOAT_EQ(arm[2].v, 2.0f / 128);
    EXPECT_FLOAT_EQ(arm[0].u, 96.0f / 128);
    EXPECT_FLOAT_EQ(arm[0].v, 30.0f / 128);
}

TEST_F(MeshBuilding, ColoursMultiplyTintSlotAndAttachment) {
    // The channels of the tint differ so that each one tests something: red passes the slot's 224
    // / 255 unchanged, green halves it to about 0.439, and blue is wiped out to 0.
    skeleton.color = Color{1.0f, 0.5f, 0.0f, 1.0f};
    auto batches = builder.build(skeleton);
    const MeshVertex& leg = firstVertexOf(batches, "legR");  // slot colour e0e0ff
    EXPECT_NEAR(leg.color.r, 224.0 / 255, 1e-5);
    EXPECT_NEAR(leg.color.g, 0.5 * 224.0 / 255, 1e-5);
    EXPECT_NEAR(leg.color.b, 0.0, 1e-5);
    EXPECT_NEAR(leg.color.a, 1.0, 1e-5);

    // A slot at alpha 0 gives no triangles.
    skeleton.findSlot("head")->color.a = 0.0f;
    // The count is taken before batches is overwritten by the second build. The hidden head is a
    // region, so 4 vertices go missing.
    std::size_t before = batches[0].vertices.size();
    batches = builder.build(skeleton);
    EXPECT_EQ(batches[0].vertices.size(), before - 4);
}

// The spark is the one additive attachment and is drawn after the others. In the middle of the
// order it would cut the normal batch in two and make three batches.
TEST_F(MeshBuilding, BlendModeAndDrawOrderSplitBatches) {
    ASSERT_TRUE(skeleton.setAttachment("effect", "spark"));
    auto batches = builder.build(skeleton);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].blendMode, BlendMode::Additive);
    EXPECT_EQ(batches[1].vertices.size(), 4u);

    // Draw order decides which slot comes first.
    std::swap(skeleton.drawOrder()[0], skeleton.drawOrder()[4]);
    batches = builder.build(skeleton);
    expectVertex(batches[0].vertices[0], -16, 95);
}

TEST(SkeletonRenderer, KeepsItsMeshesInTheGroupAndHidesSpareOnes) {
    auto data = testing::loadFixtureSkeleton();
    Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.setAttachment("effect", "spark"));
    skeleton.updateWorldTransform();
    auto group = std::make_shared<Group>();
    SkeletonRenderer renderer;
    renderer.redraw(skeleton, *group);
    ASSERT_EQ(group->numChildren(), 2u);
    // The raw pointer is kept to show later that redrawing fills the same Mesh object again
    // instead of replacing it.
    DisplayObject* first = group->child(0);
    EXPECT_EQ(static_cast<Mesh*>(first)->vertices().size(), 29u);

    skeleton.setAttachment("effect", "");
    renderer.redraw(skeleton, *group);
    // One batch is left, but the second mesh stays in the group, invisible, and can be used again
    // when the number of batches rises.
    EXPECT_EQ(group->numChildren(), 2u);
    EXPECT_EQ(group->child(0), first);
    EXPECT_FALSE(group->child(1)->visible);

    // Meshes removed by someone else are made again in their place.
    group->removeAll();
    renderer.redraw(skeleton, *group);
    // One mesh is enough for the single batch, so the spare is not put back.
    ASSERT_EQ(group->numChildren(), 1u);
    EXPECT_TRUE(group->child(0)->visible);
}

// Poses of the fixture drawn by the display renderer into a software surface and compared
// with a reviewed picture. MAROS_UPDATE_GOLDEN=1 rewrites the picture.
class SkeletonGolden : public ::testing::Test {
  protected:
    // The software renderer draws straight into the surface, so the test needs no window and can
    // read the pixels directly.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The atlas holds textures made with this SDL renderer, so it is let go while the renderer
        // still exists. The renderer in turn draws into the surface and goes before it. TearDown
        // also runs when SetUp stops at a failed assertion, which is why both pointers are
        // checked.
        atlas.reset();
        data.reset();
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 160;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::shared_ptr<const Atlas> atlas;
    std::shared_ptr<const SkeletonData> data;
};

TEST_F(SkeletonGolden, SetupMirroredTintedAndPosed) {
    auto atlasResult =
        Atlas::readFile(testing::skeletonFixturePath("skeleton.atlas"), [&](const AtlasPage& page) {
            std::string path = testing::skeletonFixturePath(page.name);
            // The loader is called for a page of the atlas. Null after a failed load is returned
            // on top of the reported failure.
            SDL_Texture* texture = IMG_LoadTexture(sdl, path.c_str());
            EXPECT_NE(texture, nullptr) << IMG_GetError();
            return texture ? std::make_shared<Texture>(texture, page.width, page.height, path)
                           : nullptr;
        });
    ASSERT_TRUE(atlasResult) << atlasResult.error();
    atlas = atlasResult.value();
    auto dataResult =
        SkeletonJson::readFile(testing::skeletonFixturePath("skeleton.json"), atlas, 1.0f);
    ASSERT_TRUE(dataResult) << dataResult.error();
    data = dataResult.value();

    auto root = std::make_shared<Group>();
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<std::unique_ptr<SkeletonRenderer>> renderers;
    auto add = [&](double x, auto&& pose) {
        auto skeleton = std::make_unique<Skeleton>(data);
        // The skeleton has y pointing up and the screen has it pointing down. With flipY and the
        // group at y = 150, the top of the head at 127 is drawn near row 23.
        skeleton->flipY = true;
        // The pose comes first because updateWorldTransform works from the flips and local values
        // it sets, and redraw then reads the world transforms.
        pose(*skeleton);
        skeleton->updateWorldTransform();
        auto group = std::make_shared<Group>();
        root->insert(group);
        group->x = x;
        group->y = 150;
        auto renderer = std::make_unique<SkeletonRenderer>();
        renderer->redraw(*skeleton, *group);
        skeletons.push_back(std::move(skeleton));
        renderers.push_back(std::move(renderer));
    };
    add(60, [](Skeleton&) {});
    add(160, [](Skeleton& s) { s.flipX = true; });
    add(260, [](Skeleton& s) { s.color = Color{1.0f, 0.35f, 0.35f, 1.0f}; });
    add(330, [&](Skeleton& s) {
        s.setSkin("red");
        // The first animation starts from the setup pose and the second blends from the current
        // one, so what only the first has keyed stays visible. Applied the other way round, the
        // result could differ.
        data->findAnimation("hurt2")->apply(s, 0.2f, false, 1.0f, MixBlend::Setup);
        data->findAnimation("attack2")->apply(s, 0.3f, false, 1.0f, MixBlend::Current);
    });

    SDL_SetRenderDrawColor(sdl, 240, 232, 216, 255);
    SDL_RenderClear(sdl);
    Renderer display(sdl);
    display.draw(*root, Affine{});
    // SDL may queue drawing commands, and presenting carries them out, so this has to come before
    // the surface is saved or compared.
    SDL_RenderPresent(sdl);

    std::filesystem::path golden =
        std::filesystem::path(MAROS_FIXTURE_DIR) / "skeleton" / "golden-poses.png";
    const char* update = std::getenv("MAROS_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_EQ(IMG_SavePNG(surface, golden.c_str()), 0) << IMG_GetError();
        // Reported as skipped and not as passed, since nothing was compared in this run.
        GTEST_SKIP() << "rewrote " << golden;
    }
    SDL_Surface* loaded = IMG_Load(golden.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // After the conversion both pictures have four bytes per pixel in the same channel order,
    // whatever format the PNG was loaded in.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);
    // The loops below use the fixed size for both pictures, so a smaller one would be read out of
    // bounds.
    ASSERT_EQ(expected->w, kWidth);
    ASSERT_EQ(expected->h, kHeight);

    // Within a tolerance: a channel may differ by 12 of 255, and 0.5 % of pixels by more.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad a row beyond width * 4.
        auto* a = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        auto* b = static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch;
        for (int x = 0; x < kWidth * 4; x += 4) {
            for (int c = 0; c < 4; ++c) {
                if (std::abs(a[x + c] - b[x + c]) > 12) {
                    // The break makes a pixel count once, however many of its channels are off.
                    ++differing;
                    break;
                }
            }
        }
    }
    SDL_FreeSurface(expected);
    // 400 * 160 is 64000 pixels, and a two-hundredth of that allows 320.
    EXPECT_LE(differing, kWidth * kHeight / 200) << differing << " pixels differ from " << golden;
}

}  // namespace
}  // namespace maros

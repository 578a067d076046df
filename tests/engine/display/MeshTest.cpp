/*
 * Draws a hand-made mesh and a row of quads, then checks the geometry and the renderer's counters.
 * The counters describe the last draw, so a change to the display objects shows in them after
 * another draw().
 */
#include <gtest/gtest.h>

#include "engine/display/Mesh.h"
#include "engine/display/Renderer.h"
#include "engine/display/TextureCache.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

TEST(Mesh, BoundsHitAndDrawFollowTheTriangles) {
    test::TestEngine engine;
    Handle<Mesh> mesh = engine->newMesh(nullptr);
    mesh->setTexture(engine->textures().load("GFX/quad.png"));
    // A right triangle with its corner at the local origin.
    mesh->vertices() = {{0, 0, 0, 0, {}}, {200, 0, 1, 0, {}}, {0, 100, 0, 1, {}}};
    mesh->indices() = {0, 1, 2};
    mesh->x = 500;
    mesh->y = 600;
    const Bounds b = mesh->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 500);
    EXPECT_DOUBLE_EQ(b.xMax, 700);
    EXPECT_DOUBLE_EQ(b.yMax, 700);
    EXPECT_TRUE(mesh->hitTest(520, 620));
    // Local (190, 90) gives 190/200 + 90/100 = 1.85, past the slanted edge at 1; the hit above
    // gives 0.3.
    EXPECT_FALSE(mesh->hitTest(690, 690)) << "inside the box, outside the triangle";

    engine->draw();
    EXPECT_EQ(engine->renderer().lastTriangles(), 1);
    // An index past the vertices drops the mesh instead of reading out of bounds.
    mesh->indices() = {0, 1, 3};
    engine->draw();
    EXPECT_EQ(engine->renderer().lastTriangles(), 0);
    EXPECT_FALSE(mesh->hitTest(520, 620));
}

TEST(Renderer, ConsecutivePiecesOfOneTextureShareACall) {
    test::TestEngine engine;
    for (int i = 0; i < 5; ++i) {
        engine->newImage(nullptr, "GFX/quad.png");
    }
    engine->draw();
    EXPECT_EQ(engine->renderer().lastBatches(), 1);
    engine->newRect(nullptr, 0, 0, 10, 10);
    engine->newImage(nullptr, "GFX/quad.png");
    engine->draw();
    // The rectangle lies between the images in draw order, so the last image cannot join the first
    // batch.
    EXPECT_EQ(engine->renderer().lastBatches(), 3) << "order is kept over batching";
    // Seven quads of two triangles each.
    EXPECT_EQ(engine->renderer().lastTriangles(), 14);
}

}  // namespace
}  // namespace maros

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Rect.h"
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
    engine->newRect(nullptr, 500, 500, 10, 10);
    engine->newImage(nullptr, "GFX/quad.png");
    engine->draw();
    EXPECT_EQ(engine->renderer().lastBatches(), 3) << "order is kept over batching";
    EXPECT_EQ(engine->renderer().lastTriangles(), 14);
}

TEST(Renderer, PiecesWhollyOffScreenAreNotSent) {
    test::TestEngine engine{"tallphone"};  // shows content x 308 to 1255, y 0 to 2048
    struct Case {
        double x, y, rotation;
        int triangles;
    };
    const Case cases[] = {
        {781, 1024, 0, 2},   // the middle
        {290, 1024, 0, 2},   // reaching in over the left edge
        {250, 1024, 0, 0},   // wholly left of it
        {1300, 1024, 0, 0},  // wholly right of it
        {781, 2090, 0, 0},   // wholly below
        {781, -25, 45, 2},   // turned, a corner reaching in over the top
        {781, -60, 45, 0},
    };
    for (const Case& c : cases) {
        Handle<Rect> rect = engine->newRect(nullptr, c.x, c.y, 60, 60);
        rect->rotation = c.rotation;
        engine->draw();
        EXPECT_EQ(engine->renderer().lastTriangles(), c.triangles) << c.x << ", " << c.y;
        rect->removeSelf();
    }

    // A run of culled pieces between two of one texture leaves them in one call.
    Handle<Mesh> off = engine->newMesh(nullptr);
    off->vertices() = {{0, 0, 0, 0, {}}, {50, 0, 1, 0, {}}, {0, 50, 0, 1, {}}};
    off->indices() = {0, 1, 2};
    off->x = 2000;
    Handle<Image> first = engine->newImage(nullptr, "GFX/quad.png");
    engine->newRect(nullptr, 100, 500, 10, 10);  // left of the screen
    Handle<Image> second = engine->newImage(nullptr, "GFX/quad.png");
    first->x = 700;
    second->x = 800;
    first->y = second->y = 500;
    off->toFront();
    engine->draw();
    EXPECT_EQ(engine->renderer().lastBatches(), 1);
    EXPECT_EQ(engine->renderer().lastTriangles(), 4);
}

}  // namespace
}  // namespace maros

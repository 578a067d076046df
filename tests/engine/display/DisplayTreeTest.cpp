/*
 * Checks the tree of display objects: parents, order, removal, positions through nested groups,
 * lookup by name, tweenable fields and missing pictures. Tests build small trees on the engine's
 * overlay and mostly read the results without drawing. Handles do not own their objects; the tree
 * does, so leaving the tree is what ends an object.
 */
#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

class DisplayTree : public ::testing::Test {
  protected:
    test::TestEngine engine;
    Group& overlay() { return engine->overlay(); }
};

TEST_F(DisplayTree, ObjectsWithoutParentGoOnTheOverlay) {
    Handle<Rect> rect = engine->newRect(nullptr, 10, 20, 30, 40);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->parent(), &overlay());
    Handle<Group> group = engine->newGroup();
    Handle<Rect> inner = engine->newRect(group.get(), 0, 0, 5, 5);
    EXPECT_EQ(inner->parent(), group.get());
}

TEST_F(DisplayTree, RemovedObjectIsDeadForEveryHandleAtOnce) {
    Handle<Group> group = engine->newGroup();
    Handle<Rect> child = engine->newRect(group.get(), 0, 0, 5, 5);
    Handle<DisplayObject> sameChild = child;
    // An owning pointer, standing in for a callback that is still running when its object is
    // removed.
    std::shared_ptr<Rect> heldByACallback = child.lock();

    group->removeSelf();
    EXPECT_FALSE(group.alive());
    EXPECT_FALSE(child.alive());
    EXPECT_FALSE(sameChild.alive());
    // The memory is still held at this point, so lock() must look at the removed mark as well as
    // at the owner count.
    EXPECT_EQ(child.lock(), nullptr);
    // The object itself lives on while a callback holds it, but is already dead to handles.
    EXPECT_TRUE(heldByACallback->isRemoved());
    heldByACallback.reset();
    // Expired now, which shows that nothing else, the old parent included, still owned the child.
    EXPECT_TRUE(child.weak().expired());
}

TEST_F(DisplayTree, InsertMovesAndOrderCommandsReorder) {
    Handle<Group> a = engine->newGroup();
    Handle<Group> b = engine->newGroup();
    Handle<Rect> r1 = engine->newRect(a.get(), 0, 0, 1, 1);
    Handle<Rect> r2 = engine->newRect(a.get(), 0, 0, 1, 1);
    Handle<Rect> r3 = engine->newRect(a.get(), 0, 0, 1, 1);
    // Index 0 is the back. The order goes from r1, r2, r3 to r2, r3, r1 here, and to r3, r2, r1
    // after r3->toBack().
    r1->toFront();
    EXPECT_EQ(a->child(2), r1.get());
    r3->toBack();
    EXPECT_EQ(a->child(0), r3.get());
    EXPECT_EQ(a->child(1), r2.get());

    b->insert(r2.lock());
    EXPECT_TRUE(r2.alive()) << "moving is not removing";
    EXPECT_EQ(r2->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2u);
    // A group cannot go inside itself or its own descendants.
    EXPECT_EQ(b->insert(b.lock()), nullptr);
    a->insert(b.lock());
    EXPECT_EQ(b->insert(a.lock()), nullptr);
    EXPECT_EQ(a->parent(), &overlay());
}

// The anchor is the point of the box that lies on x, y, as a fraction of its size. For a 40 x 40
// box at 100, 200, anchor 0, 1 puts the left edge at 100 and the bottom edge at 200, so it spans
// 100 to 140 and 160 to 200.
TEST_F(DisplayTree, AnchorsPlaceTheOwnBox) {
    struct Case {
        double anchorX, anchorY;
        Bounds expected;
    };
    const Case cases[] = {
        {0.5, 0.5, {80, 180, 120, 220}},
        {0.0, 0.0, {100, 200, 140, 240}},
        {1.0, 1.0, {60, 160, 100, 200}},
        {0.0, 1.0, {100, 160, 140, 200}},
    };
    for (const Case& c : cases) {
        Handle<Rect> r = engine->newRect(nullptr, 100, 200, 40, 40);
        r->anchorX = c.anchorX;
        r->anchorY = c.anchorY;
        const Bounds b = r->contentBounds();
        EXPECT_NEAR(b.xMin, c.expected.xMin, 1e-9);
        EXPECT_NEAR(b.yMin, c.expected.yMin, 1e-9);
        EXPECT_NEAR(b.xMax, c.expected.xMax, 1e-9);
        EXPECT_NEAR(b.yMax, c.expected.yMax, 1e-9);
    }
}

TEST_F(DisplayTree, LocalToContentThroughScaledRotatedGroups) {
    Handle<Group> outer = engine->newGroup();
    outer->x = 100;
    outer->y = 50;
    outer->xScale = 2;
    outer->yScale = 2;
    Handle<Group> inner = engine->newGroup(outer.get());
    inner->x = 10;
    inner->rotation = 90;  // clockwise: local +x points down the screen
    // The point is rotated first, then moved, then scaled by the outer group: 5, 0 turns into 0,
    // 5, moves to 10, 5, doubles to 20, 10 and ends at 120, 60.
    const Point p = inner->localToContent(5, 0);
    EXPECT_NEAR(p.x, 100 + 2 * 10, 1e-9);
    EXPECT_NEAR(p.y, 50 + 2 * 5, 1e-9);
    const Point back = inner->contentToLocal(p.x, p.y);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(DisplayTree, GroupAnchorsOnItsChildrenOnlyWhenAsked) {
    Handle<Group> group = engine->newGroup();
    Handle<Rect> r = engine->newRect(group.get(), 0, 0, 100, 50);
    r->anchorX = 0;
    r->anchorY = 0;  // children's box: 0..100 x 0..50
    group->x = 500;
    group->y = 400;
    group->anchorX = 0.5;
    group->anchorY = 0.5;
    EXPECT_NEAR(r->contentBounds().xMin, 500, 1e-9) << "anchor ignored by default";
    // Now the centre of the children's box, 50, 25, lies on the group's 500, 400, so the box
    // starts at 450, 375.
    group->anchorChildren = true;
    const Bounds b = r->contentBounds();
    EXPECT_NEAR(b.xMin, 450, 1e-9);
    EXPECT_NEAR(b.yMin, 375, 1e-9);
    EXPECT_NEAR(group->contentBounds().xMax, 550, 1e-9);
    // At half size the box is 50 x 25 around the same centre: 500 - 25 = 475 on the left and 400 +
    // 12.5 = 412.5 at the bottom.
    group->xScale = group->yScale = 0.5;  // scales about the children's centre
    EXPECT_NEAR(r->contentBounds().xMin, 475, 1e-9);
    EXPECT_NEAR(r->contentBounds().yMax, 412.5, 1e-9);
}

TEST_F(DisplayTree, FindByNameGivesTheFrontMost) {
    Handle<Group> back = engine->newGroup();
    // Made later than the other group, so it lies in front and its child is found first, although
    // both names are the same.
    Handle<Group> front = engine->newGroup();
    Handle<Rect> behind = engine->newRect(back.get(), 0, 0, 1, 1);
    Handle<Rect> ahead = engine->newRect(front.get(), 0, 0, 1, 1);
    behind->name = ahead->name = "place1";
    EXPECT_EQ(overlay().findByName("place1"), ahead.get());
    EXPECT_EQ(overlay().findByName("nothing"), nullptr);
}

TEST_F(DisplayTree, TweenableNamesReachTheFields) {
    Handle<Rect> r = engine->newRect(nullptr, 0, 0, 10, 10);
    const char* names[] = {"x", "y", "xScale", "yScale", "rotation", "alpha", "width", "height"};
    double value = 0;
    for (const char* name : names) {
        // Each value is read back straight after it is set, so it does not matter if a later name,
        // such as width, affects an earlier one.
        r->setTweenValue(name, 0.25);
        ASSERT_TRUE(r->getTweenValue(name, value)) << name;
        EXPECT_DOUBLE_EQ(value, 0.25) << name;
    }
    // An unknown name is reported by the return value, so a caller must check that before using
    // the number.
    EXPECT_FALSE(r->getTweenValue("size", value));
}

TEST_F(DisplayTree, MissingPictureIsLoggedAndHasNoSize) {
    std::vector<std::string> messages;
    LogSink old = setLogSink([&](LogLevel, const std::string& m) { messages.push_back(m); });
    Handle<Image> image = engine->newImage(nullptr, "GFX/none.png");
    Handle<Image> again = engine->newImageRect(nullptr, "GFX/none.png", 30, 40);
    // The sink writes to a local vector, so the old one goes back before the ASSERT below, which
    // can leave the test early.
    setLogSink(old);
    ASSERT_EQ(messages.size(), 1u) << "logged once per path";
    EXPECT_NE(messages[0].find("GFX/none.png"), std::string::npos);
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_DOUBLE_EQ(image->width(), 0);
    // newImageRect keeps the size it was given even without a picture, while newImage takes its
    // size from the file and so has none.
    EXPECT_DOUBLE_EQ(again->width(), 30);
    engine->draw();  // draws as nothing, without failing
    Handle<Image> real = engine->newImage(nullptr, "GFX/quad.png");
    EXPECT_DOUBLE_EQ(real->width(), 64);
    // Both images get the same texture pointer, so the picture is shared between them rather than
    // loaded twice.
    EXPECT_EQ(real->texture(), engine->newImage(nullptr, "GFX/quad.png")->texture());
}

}  // namespace
}  // namespace maros

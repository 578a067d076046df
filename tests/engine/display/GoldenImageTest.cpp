#include <gtest/gtest.h>

#include <functional>

#include "engine/demo/DemoScene.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "support/Golden.h"
#include "support/TestEngine.h"

// Rewrite the pictures with: MAROS_UPDATE_GOLDENS=1 build/engine_tests --gtest_filter='Golden*'
namespace maros {
namespace {

class Golden : public ::testing::Test {
  protected:
    // A plain backdrop so that every golden shows the whole content area.
    void SetUp() override {
        Handle<Rect> backdrop = engine->newRect(nullptr, 781.5, 1024, 1563, 2048);
        backdrop->setFillColor(0.9, 0.88, 0.82);
    }

    void expectGolden(const std::string& name) {
        const std::filesystem::path shot = output.path() / (name + ".png");
        ASSERT_EQ(engine->savePng(shot), std::nullopt);
        const auto failure = test::matchGolden(name, shot);
        EXPECT_EQ(failure, std::nullopt) << failure.value_or("");
    }

    // A small cross marking a point, drawn over everything.
    void mark(double x, double y) {
        engine->newRect(nullptr, x, y, 24, 4)->setFillColor(0, 0, 0);
        engine->newRect(nullptr, x, y, 4, 24)->setFillColor(0, 0, 0);
    }

    test::TempDir output{"maros-golden"};
    test::TestEngine engine;
};

TEST_F(Golden, Anchors) {
    const double anchors[][2] = {{0, 0}, {0.5, 0.5}, {1, 1}, {0, 1}, {1, 0}};
    for (int i = 0; i < 5; ++i) {
        const double x = 300 + (i % 3) * 480;
        const double y = 400 + (i / 3) * 700;
        Handle<Image> image = engine->newImageRect(nullptr, "GFX/quad.png", 240, 180);
        image->x = x;
        image->y = y;
        image->anchorX = anchors[i][0];
        image->anchorY = anchors[i][1];
        mark(x, y);
    }
    // A group anchored on its children: their box is centred on the group's position.
    Handle<Group> group = engine->newGroup();
    group->anchorChildren = true;
    group->x = 781.5;
    group->y = 1700;
    engine->newRect(group.get(), 0, 0, 300, 100)->setFillColor(0.2, 0.5, 0.3);
    engine->newRect(group.get(), 300, 80, 100, 100)->setFillColor(0.7, 0.2, 0.2);
    mark(781.5, 1700);
    expectGolden("anchors");
}

TEST_F(Golden, Rotation) {
    const double angles[] = {0, 30, 90, -45};
    for (int i = 0; i < 4; ++i) {
        Handle<Image> image = engine->newImageRect(nullptr, "GFX/quad.png", 300, 150);
        image->x = 400 + (i % 2) * 760;
        image->y = 450 + (i / 2) * 600;
        image->rotation = angles[i];
        mark(image->x, image->y);
    }
    // Rotation and scale compose through a group.
    Handle<Group> group = engine->newGroup();
    group->x = 781.5;
    group->y = 1650;
    group->rotation = 20;
    group->xScale = 1.5;
    Handle<Image> child = engine->newImageRect(group.get(), "GFX/quad.png", 200, 200);
    child->x = 150;
    child->rotation = 45;
    mark(781.5, 1650);
    expectGolden("rotation");
}

TEST_F(Golden, TintAndAlpha) {
    const double tints[][4] = {{1, 1, 1, 1}, {1, 0.3, 0.3, 1}, {0.3, 1, 0.3, 1}, {1, 1, 1, 0.4}};
    for (int i = 0; i < 4; ++i) {
        Handle<Image> image = engine->newImageRect(nullptr, "GFX/quad.png", 300, 300);
        image->x = 400 + (i % 2) * 760;
        image->y = 400 + (i / 2) * 500;
        image->setFillColor(tints[i][0], tints[i][1], tints[i][2], tints[i][3]);
    }
    // Alpha multiplies down the tree.
    Handle<Group> faded = engine->newGroup();
    faded->alpha = 0.5;
    engine->newRect(faded.get(), 781.5, 1400, 900, 200)->setFillColor(0.1, 0.2, 0.6);
    TextOptions options;
    options.text = "薄墨の文字";
    options.fontSize = 110;
    Handle<Text> text = engine->newText(faded.get(), options);
    text->x = 781.5;
    text->y = 1700;
    text->setFillColor(0.8, 0.1, 0.1);
    expectGolden("tint");
}

TEST_F(Golden, DrawOrder) {
    Handle<Group> group = engine->newGroup();
    Handle<Rect> red = engine->newRect(group.get(), 600, 700, 500, 500);
    Handle<Rect> green = engine->newRect(group.get(), 800, 900, 500, 500);
    Handle<Rect> blue = engine->newRect(group.get(), 1000, 1100, 500, 500);
    red->setFillColor(0.8, 0.1, 0.1);
    green->setFillColor(0.1, 0.7, 0.2);
    blue->setFillColor(0.1, 0.2, 0.8);
    red->toFront();  // red over blue over green
    green->toBack();
    // Pictures and rectangles interleaved (separate batches, order kept).
    Handle<Image> under = engine->newImageRect(group.get(), "GFX/quad.png", 400, 400);
    under->x = 500;
    under->y = 1600;
    Handle<Rect> over = engine->newRect(group.get(), 650, 1700, 300, 300);
    over->setFillColor(0.2, 0.2, 0.2, 0.8);
    Handle<Image> top = engine->newImageRect(group.get(), "GFX/quad.png", 200, 200);
    top->x = 750;
    top->y = 1750;
    expectGolden("draw-order");
}

TEST_F(Golden, MiddleOfAFade) {
    test::registerDemoScenes(*engine);
    // Over the backdrop of the fixture, which the scenes cover.
    engine->stage().overlay().removeAll();
    engine->scenes().gotoScene("demo");
    engine->frame(false);
    engine->scenes().gotoScene("demo2", "crossFade", 300);
    for (int i = 0; i < 1 + 9; ++i) {  // begun, then 150 ms
        engine->frame(false);
    }
    expectGolden("crossfade-middle");
}

TEST_F(Golden, FadeGoesThroughBlack) {
    test::registerDemoScenes(*engine);
    engine->stage().overlay().removeAll();
    engine->scenes().gotoScene("demo");
    engine->frame(false);
    engine->scenes().gotoScene("demo2", "fade", 400);
    for (int i = 0; i < 1 + 6; ++i) {  // begun, then 100 ms: the old scene half faded out
        engine->frame(false);
    }
    expectGolden("fade-quarter");
    for (int i = 0; i < 6; ++i) {  // the middle: neither scene shows
        engine->frame(false);
    }
    expectGolden("fade-middle");
}

// The tall phone shows the middle 946 units of the content's width, whole height; the safe
// area (drawn in green) leaves out the insets at the top and the bottom.
TEST(GoldenScreen, TallPhoneCutsTheSidesAndKeepsTheInsets) {
    test::TempDir output("maros-golden");
    test::TestEngine engine("tallphone");
    const ScreenMetrics& m = engine->metrics();
    Handle<Rect> content = engine->newRect(nullptr, 781.5, 1024, 1563, 2048);
    content->setFillColor(0.8, 0.3, 0.2);
    Handle<Rect> safe = engine->newRect(
        nullptr, m.screenOriginX + m.leftInset, m.screenOriginY + m.topInset,
        m.visibleWidth - m.leftInset - m.rightInset, m.visibleHeight - m.topInset - m.bottomInset);
    safe->anchorX = safe->anchorY = 0;
    safe->setFillColor(0.3, 0.7, 0.4);
    // Stripes every 100 units across the whole content width, cut at the screen's edges.
    for (int x = 0; x <= 1500; x += 100) {
        engine->newRect(nullptr, x, 1024, 6, 2048)->setFillColor(0.1, 0.1, 0.1);
    }
    const std::filesystem::path shot = output.path() / "tallphone.png";
    ASSERT_EQ(engine->savePng(shot), std::nullopt);
    const auto failure = test::matchGolden("tallphone", shot);
    EXPECT_EQ(failure, std::nullopt) << failure.value_or("");
}

}  // namespace
}  // namespace maros

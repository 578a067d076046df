#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/tween/Transitions.h"
#include "shell/WorldScene.h"
#include "story/BattleViewFixture.h"
#include "story/testBG.h"
#include "story/w1s1.h"

namespace maros {
namespace {

class StageBackground : public test::BattleViewFixture {
  protected:
    TestBG& make(int world, int stage) {
        app->globals.world = WorldScene{world, stage};
        bg = std::make_unique<TestBG>(*app, *scope);
        bg->generateBG(layers);
        return *bg;
    }
    void TearDown() override {
        bg.reset();
        BattleViewFixture::TearDown();
    }

    // Every text anywhere in the tree.
    static void texts(const Group& group, std::vector<const Text*>& found) {
        for (const auto& child : group.children()) {
            if (const auto* text = dynamic_cast<const Text*>(child.get())) {
                found.push_back(text);
            } else if (const auto* inner = dynamic_cast<const Group*>(child.get())) {
                texts(*inner, found);
            }
        }
    }

    std::unique_ptr<TestBG> bg;
};

TEST_F(StageBackground, TheTemplateNamesTheStagesPicturesAndKeepsTheButtonsPlaces) {
    W1s1 w1s1;
    const TiledMap& map = w1s1.loadFN(WorldScene{2, 3});
    EXPECT_EQ(&map, &w1s1.stageData);
    EXPECT_EQ(map.canvasWidth(), 1536);
    EXPECT_EQ(map.canvasHeight(), 2048);
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].name, "elements");
    EXPECT_EQ(map.tilesets[0].tiles.size(), 10u);
    std::vector<std::string> layerNames;
    for (const TiledLayer& layer : map.layers) {
        layerNames.push_back(layer.name);
    }
    EXPECT_EQ(layerNames,
              (std::vector<std::string>{"back", "clouds", "middle", "front", "shadow", "button"}));
    std::set<std::string> pictures;
    for (const TiledTile& tile : map.tilesets[0].tiles) {
        pictures.insert(tile.image);
    }
    for (const char* part : {"b", "m", "f"}) {
        EXPECT_TRUE(pictures.contains(std::string("GFX/backgrounds/w2s3") + part + ".png"));
    }
    // A new template on every call, from the stage given then.
    EXPECT_EQ(w1s1.loadFN(WorldScene{6, 6}).tilesets[0].tiles[0].image,
              "GFX/backgrounds/w6s6b.png");
}

TEST_F(StageBackground, BuildsTheLandscapeInOrderAndFreesTheTemplate) {
    const std::size_t overlayBefore = engine->overlay().numChildren();
    const TestBG::Background& b = make(1, 1).background();
    const ScreenFit& fit = app->globals.fit();
    const Group& back = *layers.BGimageGroup;
    // Sky, five clouds, middle, front, gradient: nothing else (the template's group is gone).
    ASSERT_EQ(back.numChildren(), 9u);
    EXPECT_EQ(back.child(0), b.sky.get());
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(back.child(1 + i), b.clouds[i].get());
        EXPECT_EQ(b.clouds[i]->y, 120);
        EXPECT_EQ(b.clouds[i]->x, fit.W + b.clouds[i]->width() / 2);
    }
    EXPECT_EQ(back.child(6), b.landscape.get());
    EXPECT_EQ(back.child(7), b.foregroung.get());
    EXPECT_EQ(back.child(8), b.BGgrad.get());
    EXPECT_EQ(b.sky->x, fit.W / 2);
    EXPECT_EQ(b.sky->y, 494);
    for (const Image* strip : {b.landscape.get(), b.foregroung.get()}) {
        EXPECT_EQ(strip->anchorX, 0);
        EXPECT_EQ(strip->x, 0);
        EXPECT_EQ(strip->y, 494);
    }
    EXPECT_EQ(b.landscape->width(), 2586);
    EXPECT_EQ(b.foregroung->width(), 5172);
    EXPECT_EQ(b.BGgrad->path(), "GFX/interface/back_gradient.png");
    // The back button and its shadow keep their places, in the HUD.
    const Group& hud = *layers.interfaceRegions;
    ASSERT_EQ(hud.numChildren(), 2u);
    EXPECT_EQ(hud.child(0), b.backBTNshadow.get());
    EXPECT_EQ(hud.child(1), b.backBTN.get());
    EXPECT_EQ(b.backBTN->type, "button");
    EXPECT_DOUBLE_EQ(b.backBTN->x, 767.5);
    EXPECT_DOUBLE_EQ(b.backBTN->y, 91.5);
    EXPECT_NEAR(b.backBTNshadow->x, 768.318, 1e-9);
    EXPECT_NEAR(b.backBTNshadow->y, 164.515, 1e-9);
    // No group left above every scene, and no label ("no text entered...") anywhere.
    EXPECT_EQ(engine->overlay().numChildren(), overlayBefore);
    std::vector<const Text*> found;
    texts(engine->overlay(), found);
    texts(*view, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(StageBackground, CloudsDriftOneAtATimeAcrossTheSky) {
    const TestBG::Background& b = make(3, 2).background();
    auto moving = [&b] {
        int count = 0;
        for (const Handle<Image>& cloud : b.clouds) {
            count += cloud->x < 1563 + cloud->width() / 2 ? 1 : 0;
        }
        return count;
    };
    wait(1000);
    EXPECT_EQ(moving(), 1);
    // 32 s for any cloud to cross, whatever its width; then the next one goes.
    wait(31000 + 100);
    EXPECT_EQ(moving(), 1);
}

// One step of 18 slots moves the front by 225.5625, the middle by 63.9375 and both weather
// layers by 255.75 (W = 1563); after 16 steps the front's right edge is on the content's right
// edge, and never short of it before.
TEST_F(StageBackground, TheWalkScrollsTheStripsInSteps) {
    TestBG& background = make(1, 2);
    const TestBG::Background& b = background.background();
    const double W = app->globals.fit().W;
    background.moveBG(18);
    wait(500);
    EXPECT_GT(b.foregroung->x, -225.5625);
    EXPECT_LT(b.foregroung->x, 0);
    wait(500);
    EXPECT_DOUBLE_EQ(b.foregroung->x, -225.5625);
    EXPECT_DOUBLE_EQ(b.landscape->x, -63.9375);
    EXPECT_DOUBLE_EQ(layers.cloudGroup->x, -255.75);
    EXPECT_DOUBLE_EQ(layers.snowGroup->x, -255.75);
    // Three steps at once take 3000 ms as one movement: half way at 1500 (inOutQuad).
    background.moveBG(18, 3);
    wait(1500);
    EXPECT_NEAR(b.foregroung->x, -225.5625 * 2.5, 1e-9);
    wait(1500);
    EXPECT_DOUBLE_EQ(b.foregroung->x, -225.5625 * 4);
    for (int step = 5; step <= 16; ++step) {
        background.moveBG(18);
        wait(1000);
        EXPECT_GE(b.foregroung->x + b.foregroung->width(), W - 1e-9) << step;
        EXPECT_GE(b.landscape->x + b.landscape->width(), W - 1e-9) << step;
    }
    EXPECT_NEAR(b.foregroung->x + b.foregroung->width(), W, 1e-9);
    EXPECT_NEAR(b.landscape->x + b.landscape->width(), W, 1e-9);
    // The sky, the clouds' layer and the rays never scroll.
    EXPECT_EQ(b.sky->x, W / 2);
    EXPECT_EQ(layers.BGimageGroup->x, 0);
    EXPECT_EQ(layers.raysGroup->x, 0);
}

}  // namespace
}  // namespace maros

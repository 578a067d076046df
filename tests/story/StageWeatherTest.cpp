#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/timer/Timers.h"
#include "engine/tween/Transitions.h"
#include "shell/WorldScene.h"
#include "story/BattleViewFixture.h"
#include "story/StageWeather.h"
#include "story/testBG.h"

namespace maros {
namespace {

using Kind = StageWeather::Kind;

class Weather : public test::BattleViewFixture {
  protected:
    TestBG& start(int world, int stage) {
        app->globals.world = WorldScene{world, stage};
        bg = std::make_unique<TestBG>(*app, *scope);
        bg->generateBG(layers);
        bg->createEffect();
        return *bg;
    }
    void TearDown() override {
        bg.reset();
        BattleViewFixture::TearDown();
    }

    std::size_t particles() const {
        return layers.cloudGroup->numChildren() + layers.snowGroup->numChildren();
    }

    std::unique_ptr<TestBG> bg;
};

TEST_F(Weather, EachWorldAndStageHasItsEffect) {
    // Stages 1 to 6 of each world.
    const Kind table[6][6] = {
        {Kind::rays, Kind::rays, Kind::rays, Kind::hotaru, Kind::hotaru, Kind::dust},
        {Kind::rays, Kind::rays, Kind::rays, Kind::sakura, Kind::sakura, Kind::dust},
        {Kind::rays, Kind::rays, Kind::rays, Kind::hotaru, Kind::hotaru, Kind::dust},
        {Kind::rays, Kind::rays, Kind::rays, Kind::hotaru, Kind::hotaru, Kind::dust},
        {Kind::rain, Kind::rain, Kind::rain, Kind::momiji, Kind::momiji, Kind::dust},
        {Kind::fubuki, Kind::fubuki, Kind::snow, Kind::fubuki, Kind::snow, Kind::dust}};
    for (int world = 1; world <= 6; ++world) {
        for (int stage = 1; stage <= 6; ++stage) {
            EXPECT_EQ(StageWeather::forStage(world, stage), table[world - 1][stage - 1])
                << "w" << world << "s" << stage;
        }
    }
    for (const auto& [world, stage] : {std::pair{0, 1}, {7, 1}, {1, 0}, {1, 7}}) {
        EXPECT_EQ(StageWeather::forStage(world, stage), Kind::none);
    }
}

// Every effect but the rays spawns on its timer into its layers, and nothing outlives its
// particle: when spawning stops, the particles and their chains all end by themselves.
TEST_F(Weather, EveryEffectSpawnsIntoItsLayersAndCleansUpAfterItself) {
    struct Case {
        int world;
        int stage;
        const char* picture;  // prefix
        bool inCloudGroup;
        bool inSnowGroup;
        double ms;  // long enough for several spawns
    };
    const Case cases[] = {
        {5, 1, "GFX/ambience/raindrop.png", true, false, 400},
        {6, 1, "GFX/ambience/snowflake", false, true, 400},
        {6, 3, "GFX/ambience/snowflake", false, true, 400},
        {2, 4, "GFX/ambience/sakura.png", false, true, 1000},
        {5, 4, "GFX/ambience/momiji", false, true, 3500},
        {1, 4, "GFX/ambience/firefly1.png", true, true, 16000},
        {3, 6, "GFX/ambience/dust.png", true, true, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "w" << c.world << "s" << c.stage);
        layers.cloudGroup->removeAll();
        layers.snowGroup->removeAll();
        scope->cancelAll();
        TestBG& background = start(c.world, c.stage);
        EXPECT_TRUE(engine->timers().isPending(background.timer()));
        wait(c.ms);
        EXPECT_GT(particles(), 0u);
        EXPECT_EQ(layers.cloudGroup->numChildren() > 0, c.inCloudGroup);
        EXPECT_EQ(layers.snowGroup->numChildren() > 0, c.inSnowGroup);
        for (const Group* layer : {layers.cloudGroup.get(), layers.snowGroup.get()}) {
            for (const auto& child : layer->children()) {
                const auto* image = dynamic_cast<const Image*>(child.get());
                ASSERT_NE(image, nullptr);
                if (image->path() != "GFX/ambience/raincircle.png") {
                    EXPECT_TRUE(image->path().starts_with(c.picture)) << image->path();
                }
            }
        }
        background.weather().stop();
        background.weather().stop();  // twice is safe
        EXPECT_FALSE(engine->timers().isPending(background.timer()));
        // The longest life: a petal 8 s, a firefly 8 s of drift and 1.5 s of fading.
        wait(10000);
        EXPECT_EQ(particles(), 0u);
        // What still runs is the cloud drift alone.
        EXPECT_EQ(engine->transitions().pendingCount(), 1u);
    }
}

TEST_F(Weather, TheRaysSwayWithoutATimer) {
    TestBG& background = start(1, 1);
    EXPECT_FALSE(background.timer());
    ASSERT_EQ(layers.raysGroup->numChildren(), 1u);
    const auto* rays = dynamic_cast<const Image*>(layers.raysGroup->child(0));
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->path(), "GFX/ambience/rays.png");
    EXPECT_EQ(rays->xScale, -1);
    EXPECT_EQ(rays->y, 2048 / 2 - 760);
    double lowest = 1;
    for (int frame = 0; frame < 600; ++frame) {
        engine->frame(false);
        lowest = std::min(lowest, rays->alpha);
        EXPECT_GE(rays->x, 1563 / 2.0 - 1e-9);
        EXPECT_LE(rays->x, 1563 / 2.0 + 50 + 1e-9);
    }
    EXPECT_LT(lowest, 0.9);
    EXPECT_EQ(particles(), 0u);
}

// A new background starts with no timer of an earlier battle's weather: after a blizzard, a
// rays stage spawns nothing.
TEST_F(Weather, ANewBattleStartsWithoutTheLastOnesTimer) {
    TestBG& blizzard = start(6, 1);
    wait(200);
    ASSERT_GT(particles(), 0u);
    blizzard.weather().stop();
    scope->cancelAll();
    layers.cloudGroup->removeAll();
    layers.snowGroup->removeAll();
    TestBG& sunny = start(1, 2);
    EXPECT_FALSE(sunny.timer());
    wait(3000);
    EXPECT_EQ(particles(), 0u);
}

TEST_F(Weather, TheBlizzardBlows599FlakesRightThen699Left) {
    TestBG& background = start(6, 2);
    const StageWeather& weather = background.weather();
    int right = 0;
    int left = 0;
    int made = 0;
    int lastCounter = weather.flakeCounter();
    // The flake made in the last frame, where it started, and its number from 1.
    Handle<DisplayObject> newest;
    double startX = 0;
    int number = 0;
    // One flake every 20 ms, once a frame at most: the whole cycle of 1298 within 30 s.
    for (int frame = 0; frame < 60 * 30 && made <= 1298; ++frame) {
        engine->frame(false);
        if (const DisplayObject* flake = newest.get()) {
            // Its fall is one transition: a frame in, it has moved the way the wind blows.
            const bool toTheRight = flake->x > startX;
            EXPECT_EQ(toTheRight, number < 600) << number;
            (toTheRight ? right : left) += 1;
        }
        newest = {};
        if (weather.flakeCounter() != lastCounter) {
            lastCounter = weather.flakeCounter();
            number = ++made;
            newest = layers.snowGroup->children().back();
            startX = newest->x;
        }
    }
    EXPECT_EQ(right, 599);
    EXPECT_EQ(left, 699);
    // The counter restarted from 0 with the 1298th flake.
    EXPECT_LE(weather.flakeCounter(), 1);
}

// Whatever the walk has scrolled, particles start inside the visible width.
TEST_F(Weather, ParticlesMadeAfterAScrollStartOnScreen) {
    TestBG& background = start(6, 1);
    for (int step = 0; step < 16; ++step) {
        background.moveBG(18);
        wait(1000);
    }
    ASSERT_NEAR(layers.snowGroup->x, -255.75 * 16, 1e-6);
    layers.snowGroup->removeAll();
    double minX = 1e9;
    double maxX = -1e9;
    for (int frame = 0; frame < 120; ++frame) {
        engine->frame(false);
        const auto& children = layers.snowGroup->children();
        if (children.empty()) {
            continue;
        }
        // The newest flake, as it was made (its first frame of movement is small).
        const DisplayObject& flake = *children.back();
        const double x = flake.localToContent(0, 0).x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    EXPECT_GE(minX, -100);
    EXPECT_LE(maxX, 1563 + 100);
    EXPECT_GT(maxX - minX, 800);
}

// A firefly starts unseen; its fade-in and first blink land exactly on alpha 1, so its next
// blink finds exactly 1 and goes dark.
TEST_F(Weather, FirefliesBlinkBecauseTheirFadesLandExactlyOnOne) {
    start(1, 5);
    wait(2000);
    ASSERT_EQ(particles(), 1u);
    const Group* layer =
        layers.snowGroup->numChildren() ? layers.snowGroup.get() : layers.cloudGroup.get();
    const Image* firefly = dynamic_cast<const Image*>(layer->child(0));
    ASSERT_NE(firefly, nullptr);
    EXPECT_LT(firefly->alpha, 0.1);
    EXPECT_EQ(firefly->path(), "GFX/ambience/firefly1.png");
    EXPECT_GE(firefly->y, 0);
    EXPECT_LE(firefly->y, 450);
    bool reachedOne = false;
    bool darkAgain = false;
    for (int frame = 0; frame < 60 * 6 && !darkAgain; ++frame) {
        engine->frame(false);
        if (firefly->isRemoved()) {
            break;
        }
        reachedOne = reachedOne || firefly->alpha == 1.0;
        darkAgain = reachedOne && firefly->alpha < 0.5;
    }
    EXPECT_TRUE(reachedOne);
    EXPECT_TRUE(darkAgain);
}

}  // namespace
}  // namespace maros

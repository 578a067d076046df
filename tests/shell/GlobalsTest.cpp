/*
 * Checks the screen measurements and the shared game state built from them, on engines that run
 * without a window. headless makes an engine for a named device, ScreenFit measures it, and
 * Globals takes both. The engine is made first and outlives the fit and the Globals in each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "shell/globals.h"

namespace maros {
namespace {

std::unique_ptr<Engine> headless(const std::string& device) {
    EngineOptions options;
    options.headless = true;
    options.device = device;
    options.documentsDir = testing::TempDir();
    auto engine = Engine::create(options);
    EXPECT_TRUE(engine.ok()) << engine.error();
    // A failed creation is reported above and returned as null, so each test asserts the pointer
    // before using it.
    return engine.ok() ? std::move(engine.value()) : nullptr;
}

TEST(Globals, FitFollowsTheSafeArea) {
    struct Case {
        const char* device;
        double scaling;
    };
    for (const Case c : {Case{"tablet", 1.0}, Case{"phone", 1.0}, Case{"tallphone", 0.85}}) {
        auto engine = headless(c.device);
        ASSERT_TRUE(engine);
        const ScreenFit fit = ScreenFit::measure(*engine);
        const ScreenMetrics& m = engine->metrics();
        EXPECT_DOUBLE_EQ(fit.scaling, c.scaling) << c.device;
        EXPECT_DOUBLE_EQ(fit.safeAreaHeight, m.visibleHeight - m.topInset - m.bottomInset);
        // The ratio is that of the safe area, not of the whole screen, so the insets can decide
        // whether a device counts as tall.
        EXPECT_DOUBLE_EQ(fit.screenRatio, fit.safeAreaHeight / fit.safeAreaWidth);
        ASSERT_TRUE(fit.safeArea);
        EXPECT_DOUBLE_EQ(fit.safeArea->y, m.screenOriginY + m.topInset);
        EXPECT_FALSE(fit.safeArea->visible);

        Globals globals(*engine, fit);
        EXPECT_DOUBLE_EQ(globals.giveScalingFactor(), c.scaling);
        auto layout = engine->newGroup(nullptr);
        globals.scaleMap(*layout);
        EXPECT_DOUBLE_EQ(layout->x, 781.5);
        EXPECT_DOUBLE_EQ(layout->y, fit.safeAreaHeight / 2);
        EXPECT_DOUBLE_EQ(layout->xScale, c.scaling);
        EXPECT_TRUE(layout->anchorChildren);
        // The second call multiplies the scale already there instead of setting it: 0.85 becomes
        // 0.7225. A layout should therefore be passed in once.
        globals.scaleMap(*layout);
        EXPECT_DOUBLE_EQ(layout->yScale, c.scaling * c.scaling);
    }
}

TEST(Globals, RatioOfExactlyOnePointEightIsNotTall) {
    EXPECT_DOUBLE_EQ(ScreenFit::scalingFor(1.8), 1.0);
    // The comparison is strict: 1.8 itself keeps full size, and anything above it takes the
    // smaller scale.
    EXPECT_DOUBLE_EQ(ScreenFit::scalingFor(1.8000001), 0.85);
}

TEST(Globals, DefaultsAndTableLength) {
    auto engine = headless("tablet");
    ASSERT_TRUE(engine);
    Globals globals(*engine, ScreenFit::measure(*engine));
    EXPECT_EQ(globals.buttonPressed, 0);
    EXPECT_EQ(globals.music, 1);
    EXPECT_EQ(globals.numberOfQuestionsB, 18);
    // Empty until a game sets it, unlike the counters above, which start with usable numbers.
    EXPECT_FALSE(globals.numberOfQuestions.has_value());
    EXPECT_FALSE(globals.world.has_value());
    EXPECT_EQ(globals.gKind, "nothing");
    EXPECT_TRUE(globals.bufferGroup);
    // An object counts its members and an array its elements.
    EXPECT_EQ(globals.tablelength(nlohmann::ordered_json{{"a", 1}, {"b", 2}}), 2u);
    EXPECT_EQ(globals.tablelength(nlohmann::ordered_json::array({1, 2, 3})), 3u);
}

TEST(Globals, EnlargePopsAndSettlesAtOne) {
    auto engine = headless("tablet");
    ASSERT_TRUE(engine);
    Globals globals(*engine, ScreenFit::measure(*engine));
    auto flag = engine->newRect(nullptr, 0, 0, 10, 10);
    globals.enlarge(flag);
    // Three frames of a sixtieth of a second make the 50 ms after which the scale peaks at 1.8.
    // The twelve frames further down bring the total to 250 ms, by which time it must be back at
    // exactly 1.
    engine->frame(false);
    engine->frame(false);
    engine->frame(false);  // 50 ms: at the top of the pop
    EXPECT_NEAR(flag->xScale, 1.8, 1e-9);
    for (int i = 0; i < 12; ++i) {
        engine->frame(false);
    }
    EXPECT_DOUBLE_EQ(flag->xScale, 1.0);
    EXPECT_DOUBLE_EQ(flag->yScale, 1.0);
}

}  // namespace
}  // namespace maros

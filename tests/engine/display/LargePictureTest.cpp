#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Renderer.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// The colour of the captured frame at a content point (the tablet shows content x from 13.5).
SDL_Color pixelAt(SDL_Surface* frame, const Engine& engine, double x, double y) {
    const ScreenMetrics& m = engine.metrics();
    const int px = static_cast<int>(std::lround((x - m.screenOriginX) * m.scale));
    const int py = static_cast<int>(std::lround((y - m.screenOriginY) * m.scale));
    SDL_Color colour{};
    const auto* row = static_cast<const Uint8*>(frame->pixels) + py * frame->pitch;
    const Uint32 value = *reinterpret_cast<const Uint32*>(row + px * 4);
    SDL_GetRGBA(value, frame->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

// Large pictures turned or mirrored, as a shaking battle layer or the mirrored sun rays draw
// them, come out whole in the software renderer of headless runs: each quadrant of the
// picture where it belongs, and nothing read from outside it.
TEST(LargePicture, TurnedOrMirroredIsDrawnFromItsOwnTexels) {
    test::TestEngine engine;
    test::writeQuadrantPicture(engine.resources() / "GFX/big.png", 2048, 2048);
    struct Case {
        double rotation;
        double xScale;
    };
    for (const Case c : {Case{5, 1}, Case{-7, 1}, Case{0, -1}, Case{30, -1}}) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", xScale " << c.xScale);
        engine->overlay().removeAll();
        Handle<Image> big = engine->newImage(nullptr, "GFX/big.png");
        big->x = 781.5;
        big->y = 1024;
        big->rotation = c.rotation;
        big->xScale = c.xScale;
        auto shot = engine->capture();
        ASSERT_TRUE(shot.ok()) << shot.error();
        SDL_Surface* frame = shot.value();
        EXPECT_GT(engine->renderer().lastTriangles(), 2);
        // Quadrant centres, 512 units from the middle along the picture's own axes.
        const double turn = c.rotation * std::acos(-1.0) / 180;
        const SDL_Color expected[] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {40, 60, 230, 255},
                                      {255, 255, 255, 255}};
        for (int q = 0; q < 4; ++q) {
            const double lx = (q % 2 == 0 ? -512.0 : 512.0) * c.xScale;
            const double ly = q < 2 ? -512.0 : 512.0;
            const double x = 781.5 + lx * std::cos(turn) - ly * std::sin(turn);
            const double y = 1024 + lx * std::sin(turn) + ly * std::cos(turn);
            const SDL_Color got = pixelAt(frame, *engine, x, y);
            EXPECT_NEAR(got.r, expected[q].r, 8) << "quadrant " << q;
            EXPECT_NEAR(got.g, expected[q].g, 8) << "quadrant " << q;
            EXPECT_NEAR(got.b, expected[q].b, 8) << "quadrant " << q;
        }
        SDL_FreeSurface(frame);
    }
}

}  // namespace
}  // namespace maros

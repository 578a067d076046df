#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "support/Pixels.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// A large picture turned on screen (the opening story's planet is 3000 units across and turns
// without end): SDL's software renderer, which the headless runs use, crashes on such
// triangles unless the renderer cuts them small. Drawn whole, each quadrant keeps its colour.
TEST(Renderer, ALargeTurnedPictureIsDrawnWhole) {
    test::TestEngine engine;
    test::writeQuadrantPicture(engine.resources() / "GFX/big.png", 3000, 3000);
    for (double degrees : {0.0, 9.0, 33.0, 120.0, 251.0}) {
        Handle<Image> picture = engine->newImage(nullptr, "GFX/big.png");
        ASSERT_EQ(picture->width(), 3000);
        picture->x = 781.5;
        picture->y = 1024;
        picture->rotation = degrees;
        Result<SDL_Surface*> frame = engine->capture();
        ASSERT_TRUE(frame.ok()) << frame.error();
        // A point well inside each quadrant, turned with the picture (clockwise, y down), in
        // the tablet's pixels (its screen begins at content x 13.5).
        const int colours[4][3] = {{230, 40, 40}, {40, 200, 60}, {40, 60, 230}, {255, 255, 255}};
        const double a = degrees * M_PI / 180.0;
        for (int q = 0; q < 4; ++q) {
            const double lx = (q % 2 == 0 ? -400.0 : 400.0);
            const double ly = (q / 2 == 0 ? -400.0 : 400.0);
            const int x = static_cast<int>(781.5 + lx * std::cos(a) - ly * std::sin(a) - 13.5);
            const int y = static_cast<int>(1024 + lx * std::sin(a) + ly * std::cos(a));
            EXPECT_TRUE(test::near(test::pixelAt(*frame, x, y), colours[q][0], colours[q][1],
                                   colours[q][2], 8))
                << degrees << " degrees, quadrant " << q;
        }
        SDL_FreeSurface(*frame);
        picture->removeSelf();
    }
}

}  // namespace
}  // namespace maros

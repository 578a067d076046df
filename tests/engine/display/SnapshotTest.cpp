#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/GroupCapture.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Snapshot.h"
#include "engine/display/SnapshotCache.h"
#include "engine/display/Stage.h"
#include "support/Golden.h"
#include "support/Pixels.h"
#include "support/TestEngine.h"

// Rewrite the picture with: MAROS_UPDATE_GOLDENS=1 build/engine_tests --gtest_filter='Snapshots*'
namespace maros {
namespace {

using test::near;
using test::pixelAt;

class Snapshots : public ::testing::Test {
  protected:
    // A card face: the four-colour picture with a small dark mark at (120, -60) from the centre.
    Handle<Snapshot> card(Group* parent, double x, double y) {
        Handle<Snapshot> face = engine->newSnapshot(parent, 600, 300);
        engine->newImageRect(&face->group(), "GFX/quad.png", 600, 300);
        engine->newRect(&face->group(), 120, -60, 60, 50)->setFillColor(0.1, 0.1, 0.1);
        face->x = x;
        face->y = y;
        return face;
    }

    test::TempDir output{"maros-snapshot"};
    test::TestEngine engine;
};

TEST_F(Snapshots, DistortedSnapshotAndImageMatchTheGolden) {
    Handle<Rect> backdrop = engine->newRect(nullptr, 781.5, 1024, 1563, 2048);
    backdrop->setFillColor(0.9, 0.88, 0.82);
    // Flat, then half-turned as a flipcard turns away, then opening from the mirrored strip.
    card(nullptr, 781, 350);
    Handle<Snapshot> away = card(nullptr, 781, 1000);
    away->corners = {200, -80, 200, 80, -200, -80, -200, 80};
    Handle<Snapshot> in = card(nullptr, 781, 1650);
    in->corners = {200, 80, 200, -80, -200, 80, -200, -80};
    in->alpha = 0.8;
    // A plain image distorted the same way (the shadow of a card narrows with it).
    Handle<Image> shadow = engine->newImageRect(nullptr, "GFX/quad.png", 300, 120);
    shadow->x = 250;
    shadow->y = 1000;
    shadow->corners.x1 = 90;
    shadow->corners.x2 = 90;
    shadow->corners.x3 = -90;
    shadow->corners.x4 = -90;

    const std::filesystem::path shot = output.path() / "distorted-snapshot.png";
    ASSERT_EQ(engine->savePng(shot), std::nullopt);
    const auto failure = test::matchGolden("distorted-snapshot", shot);
    EXPECT_EQ(failure, std::nullopt) << failure.value_or("");
}

TEST_F(Snapshots, CornersTweenByName) {
    Handle<Snapshot> face = card(nullptr, 781, 1000);
    face->setTweenValue("x1", 465);
    face->setTweenValue("y4", 150);
    double value = 0;
    EXPECT_TRUE(face->getTweenValue("x1", value));
    EXPECT_EQ(value, 465);
    EXPECT_EQ(face->corners.y4, 150);
    EXPECT_TRUE(face->getTweenValue("alpha", value));
    EXPECT_FALSE(face->getTweenValue("x5", value));
}

// A long column of faces in a moving group: only those on screen (and a few spare) hold a
// texture, a transparent face never gets one, and a face is drawn again only when invalidated.
TEST_F(Snapshots, TexturesExistOnlyForFacesOnScreenOrInTheSpareCache) {
    SnapshotCache& cache = engine->snapshots();
    cache.setSpare(2);
    Handle<Group> column = engine->newGroup(nullptr);
    std::vector<Handle<Snapshot>> faces;
    for (int i = 1; i <= 40; ++i) {
        faces.push_back(card(column.get(), 781, 500.0 * i));
        card(column.get(), 781, 500.0 * i)->alpha = 0.0;  // the back face
    }
    engine->draw();
    // Faces at 500 .. 2000 lie on screen (each 300 high): four.
    EXPECT_EQ(cache.textures(), 4u);
    EXPECT_EQ(cache.renders(), 4u);
    for (int step = 1; step <= 40; ++step) {
        column->y = -250.0 * step;
        engine->draw();
        EXPECT_LE(cache.textures(), 5u + 2u) << step;
    }
    const std::uint64_t before = cache.renders();
    engine->draw();
    EXPECT_EQ(cache.renders(), before);
    column->y = 0;
    engine->draw();
    faces[0]->invalidate();
    const std::uint64_t settled = cache.renders();
    engine->draw();
    EXPECT_EQ(cache.renders(), settled + 1);
    EXPECT_FALSE(faces[0]->invalid());
    // Removed faces give their texture back at once.
    faces[0]->removeSelf();
    engine->draw();
    EXPECT_LE(cache.textures(), 4u + 2u);
}

TEST_F(Snapshots, JpegOfAGroupHalfOffScreenHoldsOnlyWhatShows) {
    // A group straddling the left edge of the screen (content x 13.5 on the tablet): a red
    // half that lies off screen and a blue half on it.
    Handle<Group> group = engine->newGroup(nullptr);
    group->x = 13.5;
    group->y = 1000;
    engine->newRect(group.get(), -200, 0, 400, 300)->setFillColor(1, 0, 0);
    engine->newRect(group.get(), 200, 0, 400, 300)->setFillColor(0, 0, 1);
    Handle<Rect> elsewhere = engine->newRect(nullptr, 1200, 1000, 200, 200);
    elsewhere->setFillColor(0, 1, 0);

    const std::filesystem::path file = output.path() / "screencapture.jpg";
    ASSERT_EQ(GroupCapture::saveJpeg(*engine, *group, file, 0.9), std::nullopt);
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    const double scale = engine->metrics().scale;
    EXPECT_NEAR(picture->w, 400 * scale, 2.0);
    EXPECT_NEAR(picture->h, 300 * scale, 2.0);
    EXPECT_TRUE(near(pixelAt(picture, 5, picture->h / 2), 0, 0, 255));
    EXPECT_TRUE(near(pixelAt(picture, picture->w - 5, picture->h / 2), 0, 0, 255));
    SDL_FreeSurface(picture);
    EXPECT_FALSE(std::filesystem::exists(output.path() / "screencapture.jpg.part"));

    // Saved again, the file is replaced; wholly off screen there is nothing to save.
    group->x = 600;
    ASSERT_EQ(GroupCapture::saveJpeg(*engine, *group, file, 0.9), std::nullopt);
    picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->w, 800 * scale, 2.0);
    EXPECT_TRUE(near(pixelAt(picture, 5, picture->h / 2), 255, 0, 0));
    SDL_FreeSurface(picture);
    group->x = -2000;
    EXPECT_EQ(GroupCapture::saveJpeg(*engine, *group, file, 0.9),
              "no part of the group lies on the screen");
}

}  // namespace
}  // namespace maros

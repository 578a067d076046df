/*
 * Tests sharing a picture of a display group: shareFN saves what is visible of the group to a file
 * at once, and about half a second later either the share sheet or an alert opens. The tests look
 * at the saved file directly after the call and then step the engine frame by frame to reach the
 * delayed part. The app, group and test engine live in the fixture, and what opened is read from
 * engine->native().
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/system/Native.h"
#include "engine/system/ShareSheet.h"
#include "shell/App.h"
#include "shell/AppSettings.h"
#include "shell/sharefn.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// The four-colour test picture (64 x 64) drawn 400 x 400 in a group, on the tablet (content
// units are pixels there, from x 13.5).
class ShareFnTest : public testing::Test {
  protected:
    void SetUp() override {
        app = App::create(*engine, engine->audio());
        group = engine->newGroup(nullptr);
        Handle<Image> image = engine->newImageRect(group.get(), "GFX/quad.png", 400, 400);
        image->x = 600;
        image->y = 1000;
    }

    // Time passes only through these frames, about 16.7 ms each, so 29 stay below the half second
    // and 31 go beyond it.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame(false);
        }
    }

    std::filesystem::path picture() const {
        return engine.documents() / std::string(sharefn::pictureFile);
    }

    test::TestEngine engine;
    std::unique_ptr<App> app;
    Handle<Group> group;
};

TEST_F(ShareFnTest, SavesWhatTheGroupShowsOnScreenThenOffersItHalfASecondLater) {
    // Half of it beyond the left edge of the screen: only the part on screen is saved.
    group->x = -400;
    sharefn::shareFN(*app, *group);
    SDL_Surface* saved = IMG_Load(picture().string().c_str());
    ASSERT_NE(saved, nullptr);
    // The picture lies on content x 0 to 400; the tablet's screen begins at 13.5.
    EXPECT_NEAR(saved->w, 400 - 13.5, 2);
    EXPECT_NEAR(saved->h, 400, 2);
    SDL_FreeSurface(saved);

    frames(29);  // 483 ms
    EXPECT_FALSE(engine->native().shareSheetOpen());
    frames(2);
    // Fatal, because the next line reads the options through the sheet.
    ASSERT_TRUE(engine->native().shareSheetOpen());
    const ShareOptions& options = engine->native().shareSheet()->options();
    EXPECT_EQ(options.message, sharefn::shareText);
    EXPECT_EQ(options.pictures, (std::vector<std::filesystem::path>{picture()}));
    EXPECT_EQ(options.links, (std::vector<std::string>{AppSettings{}.makerWebAddress}));
    EXPECT_FALSE(engine->native().alertOpen());
}

TEST_F(ShareFnTest, EveryShareSavesAnewAndOffersTheNewerPicture) {
    sharefn::shareFN(*app, *group);
    const auto first = std::filesystem::file_size(picture());
    group->xScale = 0.5;
    sharefn::shareFN(*app, *group);
    SDL_Surface* saved = IMG_Load(picture().string().c_str());
    ASSERT_NE(saved, nullptr);
    // The picture is 400 wide, so a horizontal scale of 0.5 leaves 200. It lies from x 200 to 400,
    // fully on screen, so nothing is cut off.
    EXPECT_NEAR(saved->w, 200, 2);
    SDL_FreeSurface(saved);
    // A changed size shows that the second call replaced the file of the first.
    EXPECT_NE(std::filesystem::file_size(picture()), first);
}

TEST_F(ShareFnTest, WithoutASharePopupTheAlertComesInstead) {
    // The last argument replaces the check for an available share popup. The picture is still
    // saved, and only the later step differs.
    sharefn::shareFN(*app, *group, [] { return false; });
    EXPECT_TRUE(std::filesystem::exists(picture()));
    frames(31);
    EXPECT_FALSE(engine->native().shareSheetOpen());
    const auto alert = engine->native().openAlert();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, sharefn::noShareTitle);
    EXPECT_EQ(alert->message, sharefn::noShareMessage);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"OK"}));
}

TEST_F(ShareFnTest, APictureThatCannotBeSavedIsNeverOfferedAsAnOlderOne) {
    sharefn::shareFN(*app, *group);
    frames(31);
    // The sheet of the first share must be gone, or the check for an open sheet below would find
    // that one.
    engine->native().closeShareSheet();
    const auto before = std::filesystem::last_write_time(picture());
    // The picture spans x 400 to 800 inside the group, so it now lies from -4600 to -4200.
    group->x = -5000;  // wholly off the screen: nothing to save
    sharefn::shareFN(*app, *group);
    // The older file stays untouched on disk, so its existence alone must not lead to a share
    // sheet.
    EXPECT_EQ(std::filesystem::last_write_time(picture()), before);
    frames(31);
    EXPECT_FALSE(engine->native().shareSheetOpen());
    ASSERT_TRUE(engine->native().openAlert().has_value());
    EXPECT_EQ(engine->native().openAlert()->title, sharefn::noShareTitle);
}

}  // namespace
}  // namespace maros

/*
 * Drives the native alert dialog through the routes a user or script has: driver commands, keys,
 * touches and direct calls. The fixture opens alerts whose callback appends the reported index to
 * a vector, and the tests compare that vector with the answer given. Alerts live in the stage's
 * system group above the scene, which is where the tests look up the panel, its message and its
 * buttons by name. Besides the indexes, the tests check that an open alert blocks the scene, that
 * further alerts wait in a queue, and that the panel fits on several devices.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/driver/Driver.h"
#include "engine/system/Native.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// Set MAROS_SHOT_DIR to keep pictures of the dialogs for a look.
void keepShot(Engine& engine, const std::string& name) {
    // Without the variable nothing is written, so an ordinary run leaves no pictures behind.
    if (const char* dir = std::getenv("MAROS_SHOT_DIR")) {
        ASSERT_EQ(engine.savePng(std::filesystem::path(dir) / (name + ".png")), std::nullopt);
    }
}

// The event is only queued by SDL; the frame that follows makes the engine take it in, so its
// effects can be checked as soon as this returns.
void pressKey(Engine& engine, SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    engine.frame(false);
}

class Alerts : public ::testing::Test {
  protected:
    // Returns the id that cancelAlert needs. The callback appends instead of overwriting, so a
    // double report would show up as two entries.
    int open(std::vector<std::string> buttons) {
        return native().showAlert("注意", "本当に削除しますか？", std::move(buttons),
                                  [this](int index) { pressed.push_back(index); });
    }
    Native& native() { return engine->native(); }

    test::TestEngine engine;
    std::vector<int> pressed;
};

// How an alert of three buttons can be answered, and the index each way reports.
TEST_F(Alerts, EachWayOfAnsweringReportsItsIndex) {
    struct Case {
        const char* how;
        int expected;
    };
    // Button indexes start at 1. Enter gives the first button and Escape the last, here 3 of 3,
    // while 0 is kept for an alert that was cancelled without any button.
    const Case cases[] = {{"driver 1", 1}, {"driver 2", 2}, {"driver 3", 3}, {"enter", 1},
                          {"escape", 3},   {"tap 2", 2},    {"cancel", 0}};
    for (const Case& c : cases) {
        // The engine is shared by all the cases, so each one starts with an empty list and has to
        // leave no alert behind for the next.
        pressed.clear();
        const int id = open({"OK!", "また後で", "二度と聞かないで"});
        engine->frame(false);
        const std::string how = c.how;
        // rfind with position 0 tests for a prefix, and substr(7) drops "driver " with its space,
        // so "driver 2" runs the command "alert 2".
        if (how.rfind("driver", 0) == 0) {
            Driver driver(*engine);
            EXPECT_EQ(driver.run("alert " + how.substr(7)), std::nullopt);
        } else if (how == "enter") {
            pressKey(*engine, SDLK_RETURN);
        } else if (how == "escape") {
            pressKey(*engine, SDLK_ESCAPE);
        } else if (how == "tap 2") {
            Driver driver(*engine);
            EXPECT_EQ(driver.run("tap alertButton2"), std::nullopt);
        } else {
            EXPECT_TRUE(native().cancelAlert(id));
        }
        EXPECT_EQ(pressed, std::vector<int>{c.expected}) << how;
        EXPECT_FALSE(native().alertOpen()) << how;
        // Closing has to take the dialog out of the display tree as well, not just mark it closed.
        EXPECT_EQ(engine->stage().system().findByName("alert"), nullptr) << how;
    }
}

TEST_F(Alerts, IsModalAndOnlyAClickOnAButtonActs) {
    int sceneTouches = 0;
    Handle<Rect> below = engine->newRect(nullptr, 781, 1024, 1563, 2048);
    below->setTouchListener([&](const TouchEvent&) {
        ++sceneTouches;
        return true;
    });
    open({"キャンセル", "削除"});
    Driver driver(*engine);
    // A touch on the veil, away from the panel, and one that leaves the button before ending.
    EXPECT_EQ(driver.run("touch 100 100 began"), std::nullopt);
    EXPECT_EQ(driver.run("touch 100 100 ended"), std::nullopt);
    // The touch point is worked out from the button's own bounds, so the test does not depend on
    // how the panel is laid out.
    const Bounds box = engine->stage().system().findByName("alertButton2")->contentBounds();
    const double x = (box.xMin + box.xMax) / 2.0;
    const double y = (box.yMin + box.yMax) / 2.0;
    EXPECT_EQ(driver.touch(x, y, "began"), std::nullopt);
    // Moving 600 units down leaves the button before the touch ends, which must count as no press.
    EXPECT_EQ(driver.touch(x, y + 600, "moved"), std::nullopt);
    EXPECT_EQ(driver.touch(x, y + 600, "ended"), std::nullopt);
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_TRUE(pressed.empty());
    ASSERT_TRUE(native().openAlert());
    EXPECT_EQ(native().openAlert()->buttons, (std::vector<std::string>{"キャンセル", "削除"}));
    keepShot(*engine, "alert-two-buttons");
    // A number outside the range is answered with the valid range and the title, and the alert
    // stays open, as the next command shows by pressing button 2.
    EXPECT_EQ(driver.run("alert 3"), "expected a button 1 to 2 of the alert \"注意\", found 3");
    EXPECT_EQ(driver.run("alert 2"), std::nullopt);
    EXPECT_EQ(pressed, std::vector<int>{2});
    // The same touch that was swallowed before now reaches the scene. This shows that the
    // rectangle does lie under that point, so the earlier count of 0 was the alert's doing.
    EXPECT_EQ(driver.run("touch 100 100 began"), std::nullopt);
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(Alerts, ASecondAlertWaitsForTheFirstAndACallbackMayOpenAnother) {
    // The callbacks append a fixed number per alert instead of the index, because each alert has a
    // single button and would report 1 every time.
    native().showAlert("一", "", {"OK"}, [&](int) {
        pressed.push_back(1);
        // This call is made while 二 is already waiting, so 三 joins the queue behind it and the
        // titles come up as 一, 二, 三.
        native().showAlert("三", "", {"OK"}, [&](int) { pressed.push_back(3); });
    });
    native().showAlert("二", "", {"OK"}, [&](int) { pressed.push_back(2); });
    for (const char* title : {"一", "二", "三"}) {
        ASSERT_TRUE(native().openAlert());
        EXPECT_EQ(native().openAlert()->title, title);
        EXPECT_EQ(native().pressAlertButton(1), std::nullopt);
    }
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(native().pressAlertButton(1), "expected an open alert to press button 1, found none");
}

TEST_F(Alerts, PanelFitsItsTextsAndTheScreen) {
    const std::string longMessage =
        "Please setup your share account or check your network connection (on android this "
        "means that the package/app (ie Twitter) is not installed on the device)";
    for (const char* device : {"tablet", "phone", "tallphone"}) {
        // Each device gets an engine of its own, since the screen metrics differ between them.
        test::TestEngine phone(device);
        phone->native().showAlert("Cannot send share message.", longMessage, {"OK"}, nullptr);
        const Group* alert = static_cast<const Group*>(phone->stage().system().findByName("alert"));
        ASSERT_NE(alert, nullptr);
        const ScreenMetrics& m = phone->metrics();
        const Bounds message = alert->findByName("alertMessage")->contentBounds();
        const Bounds button = alert->findByName("alertButton1")->contentBounds();
        EXPECT_GT(message.width(), 500.0) << device;
        // The visible part of the screen starts at screenOriginX, which need not be 0, so both
        // edges are compared relative to it.
        EXPECT_GE(message.xMin, m.screenOriginX) << device;
        EXPECT_LE(message.xMax, m.screenOriginX + m.visibleWidth) << device;
        // y grows downwards, so the message must end at a smaller y than the one where the button
        // begins, even when the long text wraps.
        EXPECT_LT(message.yMax, button.yMin) << device;
        keepShot(*phone, std::string("alert-long-") + device);
    }
    // This last part only feeds keepShot; the coloured rectangle gives the veil something to cover
    // in the picture.
    Handle<Rect> scene = engine->newRect(nullptr, 781, 1024, 1563, 2048);
    scene->setFillColor(0.55, 0.7, 0.8);
    native().showAlert("評価のお願い", "このアプリを評価していただけませんか？",
                       {"OK!", "また後で", "二度と聞かないで"}, nullptr);
    keepShot(*engine, "alert-three-buttons");
}

}  // namespace
}  // namespace maros

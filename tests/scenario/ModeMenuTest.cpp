#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/driver/DrawnObject.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "scenario/AppHarness.h"
#include "scenario/RecordingScene.h"
#include "shell/UserStore.h"
#include "shell/modemenucontroller.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

using test::RecordingScene;

// The save slots and the mode menu are not listed, so these two run as the app has them. The
// diploma screen is registered in enter() instead, because its parameters have to be kept.
const char* const laterScreens[] = {"introstory",  "mapscreen",  "gakushuu",
                                    "choosermenu", "statistics", "settings"};

class ModeMenuScenario : public testing::Test {
  protected:
    ModeMenuScenario() : harness("modemenu") {
        for (const char* scene : laterScreens) {
            harness.standIn(scene);
        }
    }

    // Slot 1: a new user; slot 2: worlds 1 and 4 conquered, the opening story seen.
    void writeUsers() {
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("はなこ", 1);
        store["user2"] = UserStore::newUser("たろう", 0);
        store["user2"]["intro"] = 1;
        // The numbers are world, stage and stars: world 1 gets 2 stars on stage 6, the boss stage,
        // and that is what conquers it.
        UserStore::raiseStars(store["user2"], 1, 6, 2);
        UserStore::raiseStars(store["user2"], 4, 6, 1);
        UserStore::raiseStars(store["user2"], 2, 5, 3);  // world 2 not conquered: no boss stars
        harness.writeDocument("users.json", store);
    }

    // Leaves the app in the mode menu with the user of that slot chosen. The diploma map is new
    // and stays empty until a scroll is opened.
    void enter(int slot, const std::string& device = "tablet") {
        writeUsers();
        harness.start(device);
        diploma = std::make_shared<PropertyMap>();
        // The factory holds its own shared pointer to the map, so the scene it makes writes into
        // the same map the test reads, and the map outlives the scene.
        harness.engine().scenes().registerScene(
            "diplomastory", [seen = diploma] { return std::make_unique<RecordingScene>(seen); });
        harness.run("tap placeDone" + std::to_string(slot) +
                    "\nwait 400\nexpect scene modemenucontroller");
    }

    // Asks the scene manager directly instead of tapping. The 400 ms wait outlasts the 300 ms
    // fade, so the menu is fully current when a test goes on.
    void comeBack() {
        ASSERT_TRUE(harness.engine().scenes().gotoScene("modemenucontroller", "fade", 300.0));
        harness.run("wait 400\nexpect scene modemenucontroller");
    }

    bool visible(const std::string& name) { return harness.driver().findVisible(name) != nullptr; }

    // How many objects of that name the whole display tree holds, shown or not.
    int countNamed(const std::string& name) {
        // A std::function lets the lambda call itself by name. The kind check has to come before
        // the cast, since only a Group has children.
        std::function<int(const DisplayObject&)> count = [&](const DisplayObject& object) {
            int n = object.name == name ? 1 : 0;
            if (object.kind() == DisplayKind::Group) {
                for (const auto& child : static_cast<const Group&>(object).children()) {
                    n += count(*child);
                }
            }
            return n;
        };
        return count(harness.engine().stage().root());
    }

    test::AppHarness harness;
    std::shared_ptr<PropertyMap> diploma;
};

TEST_F(ModeMenuScenario, NewUserStartsTheOpeningStoryOnceThenTheWorldMap) {
    enter(1);
    harness.run("expect text はなこ");
    for (const char* colour : {"red", "purple", "darkblue", "lightblue", "green", "yellow"}) {
        EXPECT_FALSE(visible(std::string("scroll_") + colour)) << colour;
    }
    // The whole document is compared, not just the flag, so any other change to either user would
    // show up as well.
    const Json before = harness.readDocument("users.json");
    harness.run("tap btn_adventure\nwait 400\nexpect scene introstory");
    Json expected = before;
    expected["user1"]["intro"] = 1;
    EXPECT_EQ(harness.readDocument("users.json"), expected);

    // The flag is 1 from now on, so the same button leads to the world map, and this second visit
    // leaves the document as it was.
    comeBack();
    harness.run("tap btn_adventure\nwait 400\nexpect scene mapscreen");
    EXPECT_EQ(harness.readDocument("users.json"), expected);
}

// With the app's own scene list, where the opening story may not be registered: a refused
// change must not mark the story as seen, or the user would never be shown it.
TEST(ModeMenuRealScenes, TheOpeningStoryIsMarkedStartedOnlyOnceItsChangeIsAccepted) {
    test::AppHarness harness("modemenu-real");
    Json store = UserStore::emptyStore();
    store["user1"] = UserStore::newUser("はなこ", 1);
    harness.writeDocument("users.json", store);
    harness.start();
    harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
    // Asked before the tap, since both expectations depend on it: a registered story gives flag 1
    // and the story scene, an unregistered one gives flag 0 and the menu still showing.
    const bool registered = harness.engine().scenes().isRegistered("introstory");
    harness.run("tap btn_adventure\nwait 400");
    EXPECT_EQ(harness.readDocument("users.json")["user1"]["intro"], registered ? 1 : 0);
    EXPECT_EQ(harness.scene(), registered ? "introstory" : "modemenucontroller");
}

TEST_F(ModeMenuScenario, ADoubleTapOnAModeButtonLeavesOnce) {
    enter(1);
    const DisplayObject* adventure = harness.driver().findVisible("btn_adventure");
    ASSERT_NE(adventure, nullptr);
    const auto* action = adventure->fieldAs<std::function<void()>>("action");
    ASSERT_NE(action, nullptr);
    // A copy of the action stays callable even if the first tap takes the button away.
    const std::function<void()> tap = *action;
    // The second tap must not even ask for a scene (the scene manager would only log it).
    std::vector<std::string> warnings;
    // The sink writes into a local vector by reference, so the previous sink has to be put back
    // before this test returns.
    const LogSink previous = setLogSink([&warnings](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Warning) {
            warnings.push_back(line);
        }
    });
    tap();
    tap();
    setLogSink(previous);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    harness.run("wait 400\nexpect scene introstory");
    // The first tap sets the flag to 1, and with that flag the button leads to the world map. A
    // second tap that was acted on would therefore aim at mapscreen, not at the story again.
    EXPECT_EQ(harness.engine().scenes().scene("mapscreen"), nullptr);
    EXPECT_EQ(harness.readDocument("users.json")["user1"]["intro"], 1);
}

TEST_F(ModeMenuScenario, ConqueredWorldsShowTheirScrollsWhichOpenTheirDiploma) {
    enter(2);
    harness.run("expect text たろう");
    EXPECT_TRUE(visible("scroll_red"));
    EXPECT_TRUE(visible("scroll_lightblue"));
    // The scroll of world 2 is among these hidden ones: its 3 stars are on stage 5, not on the
    // boss stage.
    for (const char* colour : {"purple", "darkblue", "green", "yellow"}) {
        EXPECT_FALSE(visible(std::string("scroll_") + colour)) << colour;
    }
    harness.run("tap scroll_lightblue\nwait 400\nexpect scene diplomastory");
    // The diploma screen learns its world only from this one parameter, the colour that follows
    // "scroll_" in the name of the tapped object.
    ASSERT_TRUE(diploma->contains("scroll"));
    EXPECT_EQ(std::get<std::string>(diploma->at("scroll")), "lightblue");
    EXPECT_EQ(diploma->size(), 1u);
}

TEST_F(ModeMenuScenario, EveryOtherButtonOpensItsScreenWithoutParameters) {
    enter(2);
    const struct {
        const char* button;
        const char* scene;
    } exits[] = {
        {"btn_adventure", "mapscreen"}, {"btn_learn", "gakushuu"}, {"btn_test", "choosermenu"},
        {"btn_stats", "statistics"},    {"btn_about", "settings"}, {"btn_back", "loginmenu"},
    };
    const Json stored = harness.readDocument("users.json");
    // User 2 has seen the opening story, so the adventure button goes to the world map here. Each
    // exit but the last returns to the menu for the next tap; btn_back comes last because it
    // leaves for the save slots.
    for (const auto& exit : exits) {
        harness.run(std::string("tap ") + exit.button + "\nwait 400\nexpect scene " + exit.scene);
        if (std::string(exit.scene) != "loginmenu") {
            comeBack();
        }
    }
    EXPECT_EQ(harness.readDocument("users.json"), stored);
}

TEST_F(ModeMenuScenario, ShowingAgainRebuildsFromTheStoredRecord) {
    enter(2);
    // The save-slot screen was discarded once the menu was shown.
    EXPECT_EQ(harness.engine().scenes().scene("loginmenu"), nullptr);
    harness.run("tap btn_about\nwait 400\nexpect scene settings");
    // Unlike the save slots, the menu stays loaded behind the next screen, so coming back shows an
    // existing scene again.
    ASSERT_NE(harness.engine().scenes().scene("modemenucontroller"), nullptr);

    // Another screen changes the record through the app's one user store.
    Json& store = harness.app().users.table();
    // The table is held by reference, so these edits reach the app's store itself; six worlds
    // exist, and the boss stars of the last one bring up the yellow scroll.
    store["user2"]["name"] = "じろう";
    UserStore::raiseStars(store["user2"], 6, 6, 3);
    ASSERT_TRUE(harness.app().users.save());
    comeBack();
    harness.run("expect text じろう");
    EXPECT_TRUE(visible("scroll_yellow"));
    // Hidden objects count too: a result of 2 would mean that the objects of the first showing
    // were left in the tree beside the new ones.
    EXPECT_EQ(countNamed("btn_adventure"), 1);
    EXPECT_EQ(countNamed("username_text"), 1);
    EXPECT_EQ(countNamed("scroll_red"), 1);
}

TEST_F(ModeMenuScenario, OnATallScreenTheLayoutAndTheNameSitLower) {
    enter(2, "tallphone");
    const ScreenFit& fit = harness.app().globals.fit();
    ASSERT_GT(fit.screenRatio, 1.8);
    Scene* menu = harness.engine().scenes().currentScene();
    ASSERT_NE(menu, nullptr);
    const DisplayObject* layout = menu->view().child(0);
    ASSERT_NE(layout, nullptr);
    // The layout sits 85 below the middle of the safe area and is drawn at 0.85 of its size.
    EXPECT_DOUBLE_EQ(layout->y, fit.safeAreaHeight / 2 + 85.0);
    EXPECT_DOUBLE_EQ(layout->xScale, 0.85);
    const DisplayObject* marker = harness.engine().stage().root().findByName("username");
    const DisplayObject* name = harness.driver().findVisible("username_text");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(name, nullptr);
    // The marker's own y is relative to the scaled layout, so it is converted to content
    // coordinates before it is compared with the name.
    EXPECT_DOUBLE_EQ(name->y, marker->localToContent(0, 0).y);
    EXPECT_DOUBLE_EQ(name->x, fit.W / 2);
    EXPECT_DOUBLE_EQ(name->xScale, 0.85);
    EXPECT_EQ(static_cast<const Text*>(name)->fontSize(), 98.0);
    // The wrap width is the marker's unscaled width, because the name carries the 0.85 scale
    // itself; its font size of 98 is drawn as 83.3 in the same way.
    EXPECT_EQ(static_cast<const Text*>(name)->wrapWidth(), marker->width());
}

// The user board's frame is whole on every screen shape, with the name and the scrolls on it.
TEST(ModeMenuBoard, IsWholeOnEveryScreen) {
    for (const char* device : {"tablet", "phone", "tallphone"}) {
        SCOPED_TRACE(device);
        test::AppHarness harness(std::string("modemenu-board-") + device);
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("はなこ", 1);
        harness.writeDocument("users.json", store);
        harness.start(device);
        harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
        const Bounds visible = harness.driver().visibleArea();
        Bounds board;
        std::vector<Bounds> inside;
        // One pass collects the frame, recognised by its image path, and the objects that belong
        // on it. The rfind call with position 0 can match only at the start of a name, so it is a
        // prefix test.
        for (const DrawnObject& e : harness.driver().drawnObjects()) {
            const std::string& name = e.object->name;
            if (e.object->kind() == DisplayKind::Image &&
                static_cast<const Image*>(e.object)->path() == "GFX/interface/panel_userdisp.png") {
                board = e.ink;
            } else if (name == "username_text" || name.rfind("scroll_", 0) == 0) {
                inside.push_back(e.bounds);
            }
        }
        ASSERT_FALSE(board.empty());
        EXPECT_GE(board.xMin, visible.xMin);
        EXPECT_LE(board.xMax, visible.xMax);
        // The name and the six scrolls make seven. The scrolls are expected in this list although
        // the user has conquered no world.
        ASSERT_EQ(inside.size(), 7u);
        for (const Bounds& b : inside) {
            EXPECT_GT(b.xMin, board.xMin);
            EXPECT_LT(b.xMax, board.xMax);
        }
    }
}

}  // namespace
}  // namespace maros

namespace maros {
namespace {

// A name longer than its box (a hand-edited users.json) stays within the box on the save slots
// and the mode menu.
TEST(LongStoredNames, StayWithinTheirBoxes) {
    test::AppHarness harness("long-names");
    Json store = UserStore::emptyStore();
    store["user1"] = UserStore::newUser(std::string(60, 'W'), 0);
    harness.writeDocument("users.json", store);
    harness.start("tallphone");
    const double f = harness.app().globals.fit().scaling;
    // Searches the tree depth first and measures the first text with alpha above 0 that equals the
    // wanted string in full, so a name cut short to fit would not be found.
    auto widthOf = [&](const std::string& wanted) {
        std::function<const Text*(const DisplayObject&)> search =
            [&](const DisplayObject& object) -> const Text* {
            if (const auto* text = dynamic_cast<const Text*>(&object);
                text != nullptr && text->text() == wanted && text->alpha > 0) {
                return text;
            }
            if (object.kind() == DisplayKind::Group) {
                for (const auto& child : static_cast<const Group&>(object).children()) {
                    if (const Text* found = search(*child)) {
                        return found;
                    }
                }
            }
            return nullptr;
        };
        const Text* found = search(harness.engine().stage().root());
        if (found == nullptr) {
            // A lambda that returns a value cannot use a fatal assertion. The 0.0 would pass the
            // width check, so this recorded failure is what makes the test fail.
            ADD_FAILURE() << "no text " << wanted;
            return 0.0;
        }
        const Bounds b = found->contentBounds();
        return b.xMax - b.xMin;
    };
    // The box is 900 layout units wide, scaled to the screen, with half a unit of tolerance: a
    // scaling of 0.85 would allow 765.5.
    EXPECT_LE(widthOf(std::string(60, 'W')), 900 * f + 0.5);
    harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
    EXPECT_LE(widthOf(std::string(60, 'W')), 990 * f + 0.5);
}

}  // namespace
}  // namespace maros

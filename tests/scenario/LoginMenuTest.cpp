/*
 * Runs the save-slot screen against real documents: users.json with three user records and
 * kiniiri.json with the favourites of each slot. A test writes the documents it needs, starts the
 * app, taps by object name and then compares both the visible objects and the stored files.
 * Documents have to be written before the start, because the screen creates missing ones when it
 * is shown. Slots lead either to user creation or to the mode menu, and delete mode changes what a
 * tap on a used slot does.
 */
#include <gtest/gtest.h>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "scenario/AppHarness.h"
#include "shell/FavouriteStore.h"
#include "shell/UserStore.h"
#include "shell/loginmenu.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

class LoginMenuScenario : public testing::Test {
  protected:
    LoginMenuScenario() : harness("loginmenu") {
        harness.standIn("usercreator");
        harness.standIn("modemenucontroller");
    }

    // A store with slot 1 and 2 used; slot 2 has conquered worlds 1 and 4.
    void writeTwoUsers() {
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("はなこ", 1);
        store["user2"] = UserStore::newUser("たろう", 0);
        // Stars on stage 6 are what conquers a world. World 1 then shows as the red scroll and
        // world 4 as the light blue one.
        UserStore::raiseStars(store["user2"], 1, 6, 2);
        UserStore::raiseStars(store["user2"], 4, 6, 1);
        harness.writeDocument("users.json", store);
    }

    // One entry in each slot, so a deletion that cleared the wrong slot or both of them would be
    // noticed.
    Json favouritesOfTwoSlots() {
        Json favourites = FavouriteStore::emptyFavourites();
        FavouriteStore::add(favourites, 1, {"doushi", "問一", "答一", "a", "b", "c"});
        FavouriteStore::add(favourites, 2, {"keigo", "問二", "答二", "a", "b", "c"});
        return favourites;
    }

    bool visible(const char* name) { return harness.driver().findVisible(name) != nullptr; }

    test::AppHarness harness;
};

TEST_F(LoginMenuScenario, FirstLaunchCreatesBothFilesAndShowsThreeEmptySlots) {
    // Nothing was written beforehand, so the start finds neither document and has to create both.
    harness.start();
    EXPECT_EQ(harness.scene(), "loginmenu");
    EXPECT_EQ(harness.readDocument("users.json"), UserStore::emptyStore());
    EXPECT_EQ(harness.readDocument("kiniiri.json"), FavouriteStore::emptyFavourites());
    harness.run(
        "expect text 以下のスロットからセーブファイルを選択してください\nexpect text 新規登録");
    // Each slot has two objects, place for an empty one and placeDone for a used one, and exactly
    // one of them may be visible.
    for (const char* name : {"place1", "place2", "place3", "sakujyou"}) {
        EXPECT_TRUE(visible(name)) << name;
    }
    for (const char* name : {"placeDone1", "placeDone2", "placeDone3", "btn_cancel", "scroll_red1",
                             "scroll_yellow3"}) {
        EXPECT_FALSE(visible(name)) << name;
    }
}

TEST_F(LoginMenuScenario, UsedSlotsShowNameAndConqueredScrolls) {
    writeTwoUsers();
    harness.start("tallphone");
    harness.run("expect text はなこ\nexpect text たろう");
    EXPECT_TRUE(visible("placeDone1"));
    EXPECT_TRUE(visible("placeDone2"));
    EXPECT_TRUE(visible("place3"));
    EXPECT_FALSE(visible("place1"));
    // The colour stands for the world and the digit for the slot, so scroll_red2 is world 1 of the
    // user in slot 2.
    EXPECT_TRUE(visible("scroll_red2"));
    EXPECT_TRUE(visible("scroll_lightblue2"));
    // Three ways to be absent: a world not conquered, a new user without stars, and a slot without
    // a user.
    for (const char* name : {"scroll_purple2", "scroll_red1", "scroll_red3"}) {
        EXPECT_FALSE(visible(name)) << name;
    }
    // The tall screen fits the layout at 0.85, centred on the content's width.
    Scene* screen = harness.engine().scenes().currentScene();
    ASSERT_NE(screen, nullptr);
    // Checked first because child(0) needs at least one child.
    ASSERT_GT(screen->view().numChildren(), 0u);
    const DisplayObject* layout = screen->view().child(0);
    EXPECT_DOUBLE_EQ(layout->xScale, 0.85);
    EXPECT_DOUBLE_EQ(layout->yScale, 0.85);
    EXPECT_DOUBLE_EQ(layout->x, 781.5);
    EXPECT_DOUBLE_EQ(layout->y, harness.app().globals.fit().safeAreaHeight / 2);
    // The kiniiri.json of this store was absent: the show made it.
    EXPECT_TRUE(harness.hasDocument("kiniiri.json"));
}

TEST_F(LoginMenuScenario, SlotTapsChooseTheUserAndTheScreen) {
    writeTwoUsers();
    harness.start();
    harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
    // The chosen slot reaches the next screen through this global, numbered from 1.
    EXPECT_EQ(harness.app().globals.buttonPressed, 1);

    test::AppHarness second("loginmenu-empty");
    second.standIn("usercreator");
    second.start();
    second.run("tap place3\nwait 400\nexpect scene usercreator");
    EXPECT_EQ(second.app().globals.buttonPressed, 3);
}

TEST_F(LoginMenuScenario, ASecondSlotTapWhileLeavingChangesNothing) {
    writeTwoUsers();
    harness.start();
    // Runs the button's action directly, with no frame in between, so the second one comes before
    // the scene change has moved on. The returned bool tells a button that could not be found from
    // one whose action did nothing.
    auto action = [&](const char* name) {
        const auto* object = harness.driver().findVisible(name);
        const auto* run = object ? object->fieldAs<std::function<void()>>("action") : nullptr;
        if (run) {
            (*run)();
        }
        return run != nullptr;
    };
    ASSERT_TRUE(action("place3"));
    // This action does run, but it must neither turn the change towards the mode menu nor replace
    // slot 3 by slot 1.
    ASSERT_TRUE(action("placeDone1"));
    harness.run("wait 400\nexpect scene usercreator");
    EXPECT_EQ(harness.app().globals.buttonPressed, 3);
}

TEST_F(LoginMenuScenario, DeleteWithNoUserSaysSoAndSlotsStillOpenCreation) {
    harness.start();
    harness.run("tap sakujyou\nwait 100\nexpect text 削除できるデータはありません");
    // With nothing to delete the screen stays in normal mode: the delete button remains and no
    // cancel button appears.
    EXPECT_TRUE(visible("sakujyou"));
    EXPECT_FALSE(visible("btn_cancel"));
    harness.run("tap place2\nwait 400\nexpect scene usercreator");
    EXPECT_EQ(harness.app().globals.buttonPressed, 2);
}

TEST_F(LoginMenuScenario, AlertCancelKeepsDeleteModeAndDeleteEmptiesOneSlot) {
    writeTwoUsers();
    harness.writeDocument("kiniiri.json", favouritesOfTwoSlots());
    // Read back from disk before the start, as the reference for everything that must stay
    // unchanged.
    const Json before = harness.readDocument("users.json");
    harness.start();
    // In this alert button 1 cancels and button 2 deletes. After the cancel the file is unchanged
    // and delete mode still waits for a choice.
    harness.run(
        "tap sakujyou\nwait 100\nexpect text 削除するデータを選択してください\n"
        "tap placeDone2\nwait 100\nexpect alert 注意\nexpect text 本当に削除しますか？\n"
        "alert 1\nwait 100");
    EXPECT_EQ(harness.readDocument("users.json"), before);
    EXPECT_TRUE(visible("btn_cancel"));
    harness.run("expect text 削除するデータを選択してください");

    // Delete mode was kept, so the slot can be tapped again without pressing sakujyou first.
    harness.run("tap placeDone2\nwait 100\nalert 2\nwait 100");
    const Json users = harness.readDocument("users.json");
    // The slot is not removed from the store but goes back to the record of an unused one, while
    // its neighbours keep theirs.
    EXPECT_EQ(users["user2"], UserStore::emptyRecord());
    EXPECT_EQ(users["user1"], before["user1"]);
    EXPECT_EQ(users["user3"], before["user3"]);
    const Json favourites = harness.readDocument("kiniiri.json");
    EXPECT_TRUE(favourites["u2"].empty());
    EXPECT_EQ(favourites["u1"], favouritesOfTwoSlots()["u1"]);
    // One deletion ends delete mode; slot 2 is empty again, with no scroll.
    harness.run("expect text 以下のスロットからセーブファイルを選択してください");
    // sakujyou and btn_cancel take turns; seeing sakujyou again means normal mode.
    EXPECT_TRUE(visible("sakujyou"));
    EXPECT_TRUE(visible("place2"));
    EXPECT_FALSE(visible("placeDone2"));
    EXPECT_FALSE(visible("scroll_red2"));
    EXPECT_FALSE(visible("scroll_lightblue2"));
    EXPECT_TRUE(visible("placeDone1"));
}

TEST_F(LoginMenuScenario, DeletionInTheVisitThatCreatedTheFavouritesSavesTheNewTable) {
    writeTwoUsers();
    // No kiniiri.json exists yet, so showing the screen creates the table and the deletion works
    // on it in the same visit. What is saved must be the complete empty table.
    harness.start();
    harness.run("tap sakujyou\nwait 100\ntap placeDone1\nwait 100\nalert 2\nwait 100");
    EXPECT_EQ(harness.readDocument("kiniiri.json"), FavouriteStore::emptyFavourites());
    EXPECT_EQ(harness.readDocument("users.json")["user1"], UserStore::emptyRecord());
}

TEST_F(LoginMenuScenario, ComingBackFromUserCreationShowsNormalMode) {
    writeTwoUsers();
    harness.start();
    // An empty slot opens creation even in delete mode, so the screen is left with the mode still
    // on.
    harness.run("tap sakujyou\nwait 100\ntap place3\nwait 400\nexpect scene usercreator");
    harness.engine().scenes().gotoScene("loginmenu", "fade", 800);
    // 900 ms cover the 800 ms fade; the mode must have been reset by the time the screen is shown
    // again.
    harness.run("wait 900\nexpect scene loginmenu");
    harness.run("expect text 以下のスロットからセーブファイルを選択してください");
    EXPECT_TRUE(visible("sakujyou"));
    EXPECT_FALSE(visible("btn_cancel"));
}

}  // namespace
}  // namespace maros

/*
 * Plays through user creation with scripted touches and typing, then compares the saved JSON
 * documents with the expected records. The fixture's tests prepare documents first, start the app,
 * enter the screen from a save slot and leave by OK, which saves, or by back, which must not.
 * Sounds and frame listeners are running totals, so those checks compare a count taken before a
 * step with one taken after. The parameterised suite at the end runs one name per app and also
 * restarts it, so that the name is read back from storage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/RecordingBackend.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Stage.h"
#include "engine/system/Native.h"
#include "engine/system/TextField.h"
#include "engine/timer/FrameListeners.h"
#include "scenario/AppHarness.h"
#include "shell/FavouriteStore.h"
#include "shell/OsselHelper.h"
#include "shell/UserStore.h"
#include "shell/usercreator.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

// Holds one harness per test and the lookups the tests share. The lookups search the running app
// anew on each call, because leaving and re-entering the screen builds new objects.
class UserCreatorScenario : public testing::Test {
  protected:
    UserCreatorScenario() : harness("usercreator") { harness.standIn("modemenucontroller"); }

    // A store whose slot 1 is used, so that a change to any other slot shows.
    void writeOneUser() {
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("はなこ", 1);
        harness.writeDocument("users.json", store);
    }

    // From the save slots into user creation for `slot`, until the preview and field exist.
    void enter(int slot, const std::string& device = "tablet") {
        // This starts the app, so documents a test wants in place are written before the call. A
        // test that measures something between start and entry has to do the two steps itself.
        harness.start(device);
        harness.run("tap place" + std::to_string(slot) + "\nwait 400\nexpect scene usercreator");
    }

    // Null while any other scene is current, because the cast fails; tests that dereference it
    // assert first.
    UserCreator* screen() {
        return dynamic_cast<UserCreator*>(harness.engine().scenes().currentScene());
    }
    // Null outside the creation screen or when the field is gone. The pointer is good only while
    // the screen stands, so fetch it again after a scene change.
    TextField* field() {
        UserCreator* creator = screen();
        return creator ? creator->nameField().get() : nullptr;
    }
    bool visible(const char* name) { return harness.driver().findVisible(name) != nullptr; }

    // Total of select sounds since the app started. Take it before and after a step and subtract;
    // the absolute value also includes the sounds of getting to the screen.
    int selectSounds() {
        const auto& recording =
            static_cast<const RecordingBackend&>(harness.engine().audio().backend());
        int count = 0;
        for (const auto& call : recording.calls()) {
            count += call.op == "play" && call.path.ends_with("SFX/select.mp3");
        }
        return count;
    }

    // A layout button's action, run as if its touch had ended.
    bool runAction(const char* name) {
        const DisplayObject* object = harness.driver().findVisible(name);
        // Only a visible button with a stored action of exactly this function type can be run. A
        // hidden button gives false, so callers assert the result rather than go on with nothing
        // done.
        const auto* action = object ? object->fieldAs<std::function<void()>>("action") : nullptr;
        if (action == nullptr) {
            return false;
        }
        (*action)();
        return true;
    }

    test::AppHarness harness;
};

// Eleven characters are typed and the last, さ, must be gone from the field before the name is even
// confirmed. The same ten then have to appear on the save slot and in the stored record.
TEST_F(UserCreatorScenario, FemaleHeroAndAnElevenCharacterNameStoreTenWithAFreshRecord) {
    writeOneUser();
    const Json before = harness.readDocument("users.json");
    enter(2);
    // The screen opens with the male hero chosen and, as no name is confirmed yet, without OK.
    EXPECT_TRUE(visible("manBTN"));
    EXPECT_FALSE(visible("OKbtn"));
    harness.run("tap womanOffBTN\nwait 100\ntap namefield\ntype あいうえおかきくけこさ");
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->text(), "あいうえおかきくけこ");
    // Taken after the hero and field taps, so that their sounds stay out of the difference.
    const int soundsBefore = selectSounds();
    harness.run("submit\nwait 100");
    // The return key confirms once, though dismissing the keyboard also ends the editing.
    EXPECT_EQ(selectSounds() - soundsBefore, 1);
    EXPECT_TRUE(visible("OKbtn"));
    EXPECT_TRUE(visible("okBTNshadow"));
    harness.run("tap OKbtn\nwait 900\nexpect scene loginmenu\nexpect text あいうえおかきくけこ");

    const Json users = harness.readDocument("users.json");
    EXPECT_EQ(users["user2"], UserStore::newUser("あいうえおかきくけこ", 1));
    const Json& user = users["user2"];
    EXPECT_EQ(user["name"], "あいうえおかきくけこ");
    EXPECT_EQ(user["sex"], 1);
    EXPECT_EQ(user["record"], 1);
    EXPECT_EQ(user["intro"], 0);
    EXPECT_EQ(user["statistics"], Json::object());
    // Six worlds of six stages give 36 entries, sc1.s1 to sc6.s6, and each has to start at 0.
    for (int world = 1; world <= 6; ++world) {
        for (int stage = 1; stage <= 6; ++stage) {
            const std::string where = "sc" + std::to_string(world) + ".s" + std::to_string(stage);
            EXPECT_EQ(user["sc" + std::to_string(world)]["s" + std::to_string(stage)], 0) << where;
        }
    }
    // Saving writes the whole document, so the neighbouring slots are compared with what was there
    // before: one used, one empty.
    EXPECT_EQ(users["user1"], before["user1"]);
    EXPECT_EQ(users["user3"], before["user3"]);
}

// A limit counted in bytes would pass the first case and break the others. 𠮷 takes four bytes in
// UTF-8, so ta𠮷ろう is 5 characters but 2 + 4 + 6 = 12 bytes, and a cut at ten bytes would split the
// last kana.
TEST_F(UserCreatorScenario, NamesAreCutByCharactersNotBytes) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"abcdefghijk", "abcdefghij"},
        {"たろうさんとはなこさ", "たろうさんとはなこさ"},  // 10 characters, 30 bytes
        {"ta𠮷ろう", "ta𠮷ろう"},
    };
    for (const auto& c : cases) {
        // Each case starts an app of its own and uses slot 3; the fixture's harness stays
        // unstarted in this test.
        test::AppHarness run(std::string("usercreator-cut"));
        run.start();
        run.run(std::string("tap place3\nwait 400\ntap namefield\ntype ") + c.typed +
                "\nsubmit\nwait 100\ntap OKbtn\nwait 900");
        EXPECT_EQ(run.readDocument("users.json")["user3"]["name"], c.stored) << c.typed;
        // The hero was never touched, so the default, 0 for male, is stored.
        EXPECT_EQ(run.readDocument("users.json")["user3"]["sex"], 0) << c.typed;
    }
}

// Choosing back and forth must leave no trace of the first choice, neither in the buttons nor in
// the record: the last hero tapped wins.
TEST_F(UserCreatorScenario, FemaleThenMaleStoresTheMaleHero) {
    enter(1);
    harness.run(
        "tap womanOffBTN\nwait 100\ntap manOffBTN\nwait 100\ntap namefield\ntype たろう\n"
        "submit\nwait 100");
    EXPECT_TRUE(visible("manBTN"));
    EXPECT_FALSE(visible("womanBTN"));
    harness.run("tap OKbtn\nwait 900");
    EXPECT_EQ(harness.readDocument("users.json")["user1"], UserStore::newUser("たろう", 0));
}

// A slot left with the favourites of a user who is gone (users.json was reset) gives the new
// user an empty list; the other slots keep theirs.
TEST_F(UserCreatorScenario, ANewUserInheritsNoFavourites) {
    // Slots 1 and 2 both get an entry, so the test can tell clearing the new user's list from
    // clearing the whole document.
    Json favourites = FavouriteStore::emptyFavourites();
    FavouriteStore::add(favourites, 1, {"doushi", "問一", "答一", "a", "b", "c"});
    FavouriteStore::add(favourites, 2, {"keigo", "問二", "答二", "a", "b", "c"});
    harness.writeDocument("kiniiri.json", favourites);
    enter(2);
    harness.run("tap namefield\ntype じろう\nsubmit\nwait 100\ntap OKbtn\nwait 900");
    const Json after = harness.readDocument("kiniiri.json");
    EXPECT_EQ(after["u2"], Json::array());
    EXPECT_EQ(after["u1"], favourites["u1"]);
}

TEST_F(UserCreatorScenario, OkSavesWhatTheFieldHoldsEvenWhileStillEditing) {
    enter(1);
    // The first name is confirmed so that OK appears. The second edit adds こ to はな and is left
    // open, so the field holds はなこ while the confirmed name is still はな.
    harness.run("tap namefield\ntype はな\nsubmit\nwait 100\ntap namefield\ntype こ");
    ASSERT_NE(field(), nullptr);
    // Without this check the test could pass with the edit already closed and prove nothing about
    // an open one.
    ASSERT_EQ(harness.engine().native().keyboardFocus(), field());
    const int soundsBefore = selectSounds();
    // OK's action runs with the edit still open, as when OK takes the touch first.
    ASSERT_TRUE(runAction("OKbtn"));
    // One sound for the press; the edit that was still open must not add a second. The count is
    // read straight after the action, before any further time is run.
    EXPECT_EQ(selectSounds() - soundsBefore, 1);
    harness.run("wait 900\nexpect scene loginmenu");
    // はな here would mean that OK saved the last confirmed name instead of the field's text.
    EXPECT_EQ(harness.readDocument("users.json")["user1"]["name"], "はなこ");
}

// OK follows the latest confirmed name, so it has to disappear again when that name becomes empty.
// Leaving by back must then keep the document exactly as it was, though a name had been confirmed
// in between.
TEST_F(UserCreatorScenario, ClearingTheNameHidesOkAndBackSavesNothing) {
    writeOneUser();
    const Json before = harness.readDocument("users.json");
    enter(2);
    harness.run("tap namefield\ntype じろう\nsubmit\nwait 100");
    EXPECT_TRUE(visible("OKbtn"));
    harness.run("tap namefield");
    // One backspace per character of じろう, which leaves the field empty.
    for (int i = 0; i < 3; ++i) {
        harness.engine().native().backspace();
    }
    const int soundsBefore = selectSounds();
    harness.run("submit\nwait 100");
    EXPECT_EQ(selectSounds() - soundsBefore, 1);  // an empty name is confirmed too
    EXPECT_FALSE(visible("OKbtn"));
    EXPECT_FALSE(visible("okBTNshadow"));
    harness.run("tap backBTN\nwait 900\nexpect scene loginmenu");
    EXPECT_EQ(harness.readDocument("users.json"), before);
}

// Back has to discard both the confirmed name and the changed hero. The second visit to the same
// slot shows whether any of it lingered in memory, which the document alone could not reveal.
TEST_F(UserCreatorScenario, BackAfterANameSavesNothingAndTheNextVisitStartsAfresh) {
    writeOneUser();
    const Json before = harness.readDocument("users.json");
    enter(3);
    // A touch away from the field ends the editing, which confirms the name.
    harness.run("tap namefield\ntype さぶろう\nwait 100");
    const int soundsBefore = selectSounds();
    harness.run("touch 781 1300 began\ntouch 781 1300 ended\nwait 100");
    EXPECT_EQ(selectSounds() - soundsBefore, 1);
    EXPECT_TRUE(visible("OKbtn"));
    // The hero is changed as well, so that name and sex are both pending when the screen is left.
    harness.run("tap womanOffBTN\nwait 100\ntap backBTN\nwait 900\nexpect scene loginmenu");
    EXPECT_EQ(harness.readDocument("users.json"), before);

    harness.run("tap place3\nwait 400\nexpect scene usercreator");
    EXPECT_TRUE(visible("manBTN"));
    EXPECT_TRUE(visible("womanOffBTN"));
    EXPECT_FALSE(visible("womanBTN"));
    EXPECT_FALSE(visible("manOffBTN"));
    EXPECT_FALSE(visible("OKbtn"));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(field()->placeholder(), "(新規ユーザー名)");
    // The working copy was reloaded: a new name now saves with the male hero.
    harness.run("tap namefield\ntype しろう\nsubmit\nwait 100\ntap OKbtn\nwait 900");
    // A leftover from the abandoned visit would show here as sex 1, since the female hero was
    // chosen then.
    EXPECT_EQ(harness.readDocument("users.json")["user3"], UserStore::newUser("しろう", 0));
}

// An animated preview costs one frame listener. Replacing it must release the old one at once, or
// each hero change would leave another animation running unseen.
TEST_F(UserCreatorScenario, PreviewIsReplacedOnEveryHeroChangeAndGoesWithTheScreen) {
    harness.start();
    FrameListeners& listeners = harness.engine().frameListeners();
    // Baseline on the save slots, before the creation screen opens; this is why the test does not
    // use enter.
    const std::size_t idle = listeners.size();
    harness.run("tap place1\nwait 400");
    ASSERT_NE(screen(), nullptr);
    // Holding the shared pointer keeps the helper readable after the screen has replaced it, so
    // that its removed state can be checked below.
    std::shared_ptr<OsselHelper> male = screen()->preview();
    ASSERT_NE(male, nullptr);
    EXPECT_TRUE(male->animationIsPlaying);
    EXPECT_EQ(listeners.size(), idle + 1);

    harness.run("tap womanOffBTN\nwait 100");
    std::shared_ptr<OsselHelper> female = screen()->preview();
    ASSERT_NE(female, nullptr);
    EXPECT_NE(female, male);
    EXPECT_TRUE(male->removed());
    // The helper itself still lives through this test's pointer, but its display group must be
    // gone from the scene.
    EXPECT_FALSE(male->skeletonGroup().alive());
    EXPECT_EQ(listeners.size(), idle + 1);

    harness.run("tap manOffBTN\nwait 100");
    EXPECT_TRUE(female->removed());
    std::shared_ptr<OsselHelper> again = screen()->preview();
    ASSERT_NE(again, nullptr);
    // Still one above the baseline after male, female, male: three previews were made and two were
    // released.
    EXPECT_EQ(listeners.size(), idle + 1);

    // A handle can be asked whether its object is alive after the screen is gone, which a raw
    // pointer could not.
    const Handle<TextField> nameField = screen()->nameField();
    harness.run("tap backBTN\nwait 900\nexpect scene loginmenu");
    EXPECT_TRUE(again->removed());
    EXPECT_FALSE(nameField.alive());
    EXPECT_EQ(listeners.size(), idle);
}

// Recomputes the expected places from the fit the running app reports, for one wide and one tall
// device. Some offsets scale with the screen and others are fixed, so a change to the layout has
// to keep the two kinds apart.
TEST_F(UserCreatorScenario, ControlsSitByTheScreenShape) {
    for (const std::string device : {"tablet", "tallphone"}) {
        test::AppHarness run("usercreator-" + device);
        run.start(device);
        run.run("tap place1\nwait 400");
        const ScreenFit& fit = run.app().globals.fit();
        // Shapes above 1.8 get the tall offsets used below for OK and the name field.
        const bool tall = fit.screenRatio > 1.8;
        const double f = fit.scaling;
        const DisplayObject* back = run.driver().findVisible("backBTN");
        ASSERT_NE(back, nullptr) << device;
        // Back's top edge on the safe area's top.
        EXPECT_DOUBLE_EQ(back->y, fit.topInset + 108.5 * f) << device;
        // The horizontal centre is not scaled: 657.727 + 111.5 = 769.227 on both devices.
        EXPECT_DOUBLE_EQ(back->x, 657.727 + 223 / 2.0) << device;
        EXPECT_DOUBLE_EQ(back->xScale, f) << device;
        // OK is hidden until a name is confirmed; its place does not depend on that.
        auto* creator = dynamic_cast<UserCreator*>(run.engine().scenes().currentScene());
        ASSERT_NE(creator, nullptr);
        // Searched from the stage's root, because the visible-only lookup would miss the hidden
        // button.
        const DisplayObject* ok = run.engine().stage().root().findByName("OKbtn");
        ASSERT_NE(ok, nullptr) << device;
        // 1964.5 - 128 = 1836.5, so OK sits at 1856.5 on a tall screen and at 1876.5 otherwise.
        EXPECT_NEAR(ok->y, 1964.5 - 128 + (tall ? 20 : 40), 1e-9) << device;
        const TextField* field = creator->nameField().get();
        ASSERT_NE(field, nullptr) << device;
        EXPECT_DOUBLE_EQ(field->x, fit.W / 2) << device;
        // 452.939 + 6.0606 + 10 is about 469; a tall screen moves the field up by 15 to about 454.
        // The tolerance absorbs rounding.
        EXPECT_NEAR(field->y, 452.939 + 12.1212 / 2 + 10 - (tall ? 15 : 0), 1e-6) << device;
        EXPECT_DOUBLE_EQ(field->fieldWidth(), 764 * f) << device;
        ASSERT_NE(creator->preview(), nullptr);
        EXPECT_DOUBLE_EQ(creator->preview()->x, fit.W / 2 - 50) << device;
        EXPECT_DOUBLE_EQ(creator->preview()->y, fit.H / 2 + 500 * f) << device;
    }
}

}  // namespace
}  // namespace maros

namespace maros {
namespace {

// One row of the name suite. The case name also becomes part of the test's and the harness's name,
// so it has to be unique and made of letters and digits.
struct NameCase {
    const char* name;
    // Pasted into the script after the type command. Spaces at the ends need double quotes around
    // the text, which are not part of the name.
    std::string typed;
    std::string stored;  // "" when OK stays hidden and nothing is saved
};

// GoogleTest finds this by its name and argument type and uses it in messages, so a failure shows
// the case name instead of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class UserCreatorNames : public testing::TestWithParam<NameCase> {};

// Names as a tester types them: cut at ten user-perceived characters, control and direction
// characters dropped as they enter, invisible names refused, placeholders kept as typed.
TEST_P(UserCreatorNames, AreStoredAsTypedOrRefused) {
    const NameCase& c = GetParam();
    test::AppHarness harness(std::string("names-") + c.name);
    harness.standIn("modemenucontroller");
    harness.start();
    harness.run("tap place1\nwait 400\nexpect scene usercreator");
    harness.run("tap namefield\ntype " + c.typed + "\nsubmit\nwait 100");
    // Read once, since it decides the rest: with OK shown the test saves and returns to the slots,
    // without it the app stays on the creation screen until the restart.
    const bool okShown = harness.driver().findVisible("OKbtn") != nullptr;
    EXPECT_EQ(okShown, !c.stored.empty());
    if (okShown) {
        harness.run("tap OKbtn\nwait 900\nexpect scene loginmenu");
    }
    const auto stored = harness.readDocument("users.json")["user1"];
    // A refused name must leave the slot as an unused one, with the empty name and record 0.
    EXPECT_EQ(stored["name"], c.stored.empty() ? std::string(UserStore::emptyName) : c.stored);
    EXPECT_EQ(stored["record"], c.stored.empty() ? 0 : 1);
    // Shown as stored on the save slots, and so again after a restart (a refused name leaves
    // the slot empty).
    const std::string shown =
        "expect text \"" + (c.stored.empty() ? std::string(UserStore::emptyName) : c.stored) + "\"";
    // Only a saved name has brought the app back to the slots, so only then can they be checked
    // before the restart.
    if (okShown) {
        harness.run(shown);
    }
    // After a restart the text can only come from the stored document, not from memory.
    harness.restart();
    harness.run("expect scene loginmenu\n" + shown);
}

// Returns the piece n times over; zero or less gives an empty string.
std::string times(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += piece;
    }
    return out;
}

// Four emoji held together by three zero-width joiners: 7 code points and 25 bytes that are seen
// as one character. Eleven of them are cut to ten whole families, 70 code points.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
// A plain e followed by a combining accent, so two code points count as one character.
const std::string accented = "e\u0301";

// The split literals are needed: in one piece, the c after \x07, \x1b or \x7f would be read as
// another hex digit of the escape. The two refused cases, spaces only and zero-width characters
// only, expect an empty stored name. Joiners are thus dropped or refused only where nothing
// visible is left, as the family case keeps its own. The lambda at the end names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Typed, UserCreatorNames,
    testing::Values(NameCase{"families", times(family, 11), times(family, 10)},
                    NameCase{"combiningMarks", times(accented, 12), times(accented, 10)},
                    NameCase{"controlCharacters",
                             "ab\x07"
                             "c\x1b",
                             "abc"},
                    NameCase{"directionOverride", "\u202Eabc", "abc"},
                    NameCase{"onlySpaces", "\"   \"", ""},
                    NameCase{"zeroWidthOnly", "\u200B\u200D", ""},
                    NameCase{"placeholders", "^n^k", "^n^k"},
                    NameCase{"formatPlaceholders", "%s%d{0}$1", "%s%d{0}$1"},
                    NameCase{"emoji", "\U0001F600\U0001F38C", "\U0001F600\U0001F38C"},
                    NameCase{"flagAndSkinTone", "\U0001F1EF\U0001F1F5\U0001F44B\U0001F3FD",
                             "\U0001F1EF\U0001F1F5\U0001F44B\U0001F3FD"},
                    NameCase{"tabAndDelete",
                             "a\tb\x7f"
                             "c",
                             "abc"},
                    NameCase{"arabicWithDigits", "مرحبا 123", "مرحبا 123"},
                    NameCase{"spacesAround", "\"  たろう  \"", "  たろう  "},
                    NameCase{"rightToLeft", "שלום", "שלום"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maros

/*
 * Drives a native text field through the ways input reaches it, which are driver commands, direct
 * calls to the native layer and raw SDL events, and checks the resulting text, composition, focus
 * and event log. The fixture's listener logs an event first and then reacts, by cutting long text
 * or dropping the focus, so the log shows what the field reported before any correction. Pushed
 * SDL events wait in a queue, so those tests run a frame before they look at the field.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/driver/Driver.h"
#include "engine/system/Native.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// A name field as the user-creation screen uses it: cut to 10 characters while editing, and
// on "submitted" or "ended" the keyboard is dismissed.
class NameField : public ::testing::Test {
  protected:
    void SetUp() override {
        field = engine->native().newTextField(nullptr, 781, 500, 764, 100);
        field->name = "nameField";
        field->setPlaceholder("(新規ユーザー名)");
        field->setListener([this](const TextFieldEvent& e) {
            log.push_back(std::string(textFieldPhaseName(e.phase)) + ":" + e.text);
            if (e.phase == TextFieldPhase::Editing && utf8Length(e.text) > 10) {
                e.target->setText(firstCharacters(e.text, 10));
            }
            // Both phases clear the focus, yet the tests expect a single ended entry: clearing it
            // a second time must raise nothing.
            if (e.phase == TextFieldPhase::Submitted || e.phase == TextFieldPhase::Ended) {
                engine->native().setKeyboardFocus(nullptr);
            }
        });
    }

    // Counts the bytes that are not continuation bytes (10xxxxxx), so 太郎 with its 6 bytes gives 2.
    // The result is a character count only for valid UTF-8.
    static std::size_t utf8Length(const std::string& s) {
        std::size_t n = 0;
        for (char c : s) {
            n += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
        }
        return n;
    }
    // Stops at the lead byte of the character after the last wanted one. With eleven 3-byte
    // characters and count 10, the lead byte at 30 finds seen at 10, so bytes 0 to 29 are kept. A
    // shorter text comes back whole.
    static std::string firstCharacters(const std::string& s, std::size_t count) {
        std::size_t i = 0;
        for (std::size_t seen = 0; i < s.size(); ++i) {
            if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80 && seen++ == count) {
                break;
            }
        }
        return s.substr(0, i);
    }

    // Declared first and so destroyed last: the field handle is released while the engine still
    // exists.
    test::TestEngine engine;
    Handle<TextField> field;
    std::vector<std::string> log;
};

TEST_F(NameField, TapTypeSubmitGivesBeganEditingSubmittedThenEnded) {
    Driver driver(*engine);
    // A driver command returns its failure text, or nullopt when it worked.
    EXPECT_EQ(driver.run("type 太郎"),
              "expected a focused text field to type \"太郎\" into, found none (tap the field "
              "first)");
    EXPECT_EQ(driver.run("tap nameField"), std::nullopt);
    EXPECT_EQ(engine->native().keyboardFocus(), field.get());
    EXPECT_EQ(driver.run("type 太郎"), std::nullopt);
    EXPECT_EQ(driver.run("submit"), std::nullopt);
    EXPECT_EQ(log, (std::vector<std::string>{"began:", "editing:太", "editing:太郎",
                                             "submitted:太郎", "ended:太郎"}));
    EXPECT_EQ(engine->native().keyboardFocus(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(driver.run("submit"), "expected a focused text field to submit, found none");
}

TEST_F(NameField, TheEngineSetsNoLimitButAListenerMayCutTheText) {
    engine->native().setKeyboardFocus(field.get());
    // Ten Japanese characters (30 bytes) are kept whole; the 11th is cut by the listener.
    EXPECT_EQ(engine->native().typeText("あいうえおかきくけこさ"), std::nullopt);
    EXPECT_EQ(field->text(), "あいうえおかきくけこ");
    // The entry has 11 characters because the listener logs before it cuts. Being the last one, it
    // also shows that setText raises no editing event of its own.
    EXPECT_EQ(log.back(), "editing:あいうえおかきくけこさ");
    // Without a listener the field keeps everything.
    field->setListener(nullptr);
    engine->native().typeText("0123456789abcdef");
    EXPECT_EQ(field->text(), "あいうえおかきくけこ0123456789abcdef");
}

TEST_F(NameField, ATouchElsewhereEndsEditingAndStillReachesWhatIsThere) {
    Handle<Rect> ok = engine->newRect(nullptr, 781, 1800, 400, 200);
    ok->name = "OKbtn";
    ok->alpha = 0.0;  // hidden until a name is confirmed
    std::vector<std::string> okTouches;
    ok->setTouchListener([&](const TouchEvent& e) {
        okTouches.push_back(touchPhaseName(e.phase));
        return true;
    });
    // Wraps the fixture's listener instead of losing it: inner is fetched before setListener swaps
    // it out, and runs first so that logging and keyboard dismissal still work.
    field->setListener([&, inner = field->listener()](const TextFieldEvent& e) {
        inner(e);
        if (e.phase == TextFieldPhase::Ended && !e.text.empty()) {
            ok->alpha = 1.0;
        }
    });
    Driver driver(*engine);
    driver.run("tap nameField");
    driver.run("type 花子");
    // The hidden button lies under the finger: ending the editing shows it, and it takes the
    // very touch that ended the editing.
    EXPECT_EQ(driver.touch(781, 1800, "began"), std::nullopt);
    EXPECT_EQ(driver.touch(781, 1800, "ended"), std::nullopt);
    EXPECT_EQ(log.back(), "ended:花子");
    EXPECT_EQ(okTouches, (std::vector<std::string>{"began", "ended"}));
    // A touch on the field itself keeps the keyboard.
    driver.run("tap nameField");
    driver.run("tap nameField");
    EXPECT_EQ(engine->native().keyboardFocus(), field.get());
}

TEST_F(NameField, ImeCompositionShowsUntilCommitted) {
    engine->native().setKeyboardFocus(field.get());
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "はなこ");
    SDL_PushEvent(&edit);
    // The IME owns Enter while it composes: no submit.
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&enter);
    engine->frame(false);
    EXPECT_EQ(field->composition(), "はなこ");
    EXPECT_EQ(field->text(), "");
    // Optional screenshot. The second field shows the placeholder next to the composing one and is
    // removed again, so the rest of the test sees one field.
    if (const char* dir = std::getenv("MAROS_SHOT_DIR")) {
        Handle<TextField> other = engine->native().newTextField(nullptr, 781, 800, 764, 100);
        other->setPlaceholder("(新規ユーザー名)");
        engine->savePng(std::filesystem::path(dir) / "text-fields.png");
        other->removeSelf();
    }
    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    std::strcpy(commit.text.text, "花子");
    SDL_PushEvent(&commit);
    // SDL copied enter into its queue, so the same struct can be pushed again. It now follows the
    // commit, which ends the composition, and this time it submits.
    SDL_PushEvent(&enter);
    engine->frame(false);
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(log,
              (std::vector<std::string>{"began:", "editing:花子", "submitted:花子", "ended:花子"}));
}

// Whatever bytes a keyboard event or a script brings, the field holds valid UTF-8 without
// controls or bidi overrides, so the dump and a save of the name still work.
TEST_F(NameField, InvalidUtf8AndControlsNeverReachTheField) {
    Driver driver(*engine);
    ASSERT_EQ(driver.run("tap nameField"), std::nullopt);
    ASSERT_EQ(driver.type("a\xFF\x01\u202E"
                          "b\xE3\x81"),
              std::nullopt);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "\x80\t\u2066c");
    SDL_PushEvent(&typed);
    SDL_Event composing{};
    composing.type = SDL_TEXTEDITING;
    std::strcpy(composing.edit.text, "\xC0\u202Dは");
    SDL_PushEvent(&composing);
    engine->frame(false);
    const std::string fffd = "\xEF\xBF\xBD";
    // Each input is cleaned on its own. The first ends in E3 81 and the second starts with 80;
    // joined raw they would form one valid character, but here they become three replacement
    // characters.
    EXPECT_EQ(field->text(), "a" + fffd + "b" + fffd + fffd + fffd + "c");
    EXPECT_EQ(field->composition(), fffd + "は");

    const std::string dump = driver.dumpJson();
    EXPECT_NE(dump.find("\"text\": \"a" + fffd + "b"), std::string::npos);
    // The nlohmann parser throws on malformed UTF-8, so this also checks the encoding of the dump.
    EXPECT_NO_THROW((void)nlohmann::json::parse(dump));
}

TEST_F(NameField, BackspaceDeletesOneUserPerceivedCharacter) {
    engine->native().setKeyboardFocus(field.get());
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // か with its combining mark is 2 code points and the family is 3 emoji held by 2 joiners, 7 in
    // total, so the listener's limit of 10 does not cut the text. The first Backspace takes 5 code
    // points, the second 2.
    ASSERT_EQ(engine->native().typeText("か\u3099" + family), std::nullopt);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&key);
    engine->frame(false);
    EXPECT_EQ(field->text(), "か\u3099");
    SDL_PushEvent(&key);
    engine->frame(false);
    EXPECT_EQ(field->text(), "");
}

TEST_F(NameField, RemovingTheFocusedFieldDropsTheKeyboardWithoutEvents) {
    engine->native().setKeyboardFocus(field.get());
    // Drops the began entry, so that an empty log at the end proves the removal raised nothing.
    log.clear();
    field->removeSelf();
    engine->frame(false);
    EXPECT_EQ(engine->native().keyboardFocus(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine->stage().system().findByName("keyboardCatcher"), nullptr);
}

}  // namespace
}  // namespace maros

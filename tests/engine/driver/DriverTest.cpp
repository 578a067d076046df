#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/SystemUi.h"
#include "engine/demo/DemoScene.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/driver/Driver.h"
#include "engine/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

// Stands in for the system interface: one alert and one text field.
class FakeSystemUi : public SystemUi {
  public:
    // A test fills this in to open an alert; pressing a button empties it again.
    std::optional<AlertInfo> alert;
    int pressed = 0;
    // Gathers the text of successive calls, so a test that checks several must clear it in
    // between.
    std::string typed;
    int submits = 0;

    std::optional<AlertInfo> openAlert() const override { return alert; }
    std::optional<std::string> pressAlertButton(int index) override {
        // Buttons are counted from 1: with two buttons, 2 is accepted and 3 is refused.
        if (!alert || index > static_cast<int>(alert->buttons.size())) {
            return std::string("no such button");
        }
        pressed = index;
        // A press closes the alert, so a later question about an open alert finds none.
        alert.reset();
        return std::nullopt;
    }
    std::optional<std::string> typeText(std::string_view text) override {
        typed += text;
        return std::nullopt;
    }
    std::optional<std::string> submitText() override {
        ++submits;
        return std::nullopt;
    }
};

// Gives each test a fresh engine, driver and output folder.
class DriverCommands : public ::testing::Test {
  protected:
    // The scenes must be registered before the jump to one of them by name.
    void SetUp() override {
        test::registerDemoScenes(*engine);
        engine->scenes().gotoScene("demo");
    }
    // The driver is built from the engine, so the engine must be declared first: members are made
    // in the order of declaration and destroyed in reverse.
    test::TestEngine engine{"tallphone"};
    Driver driver{*engine};
    test::TempDir output{"maros-driver"};
};

TEST_F(DriverCommands, ScriptTapsThroughTwoScenes) {
    // The first half taps in one command, the second splits the same act into press and release.
    // The waits of 300 and 320 ms run 18 and 20 frames, which covers the 300 ms fade, so the new
    // scene is the current one by the next expect.
    std::istringstream script(
        "# the demo's button leads on and back\n"
        "wait 100\n"
        "expect scene demo\n"
        "expect text 古文の旅\n"
        "tap btn_next   # fades over 300 ms\n"
        "wait 300\n"
        "expect scene demo2\n"
        "expect text 二番目\n"
        "\n"
        "press btn_next\n"
        "release\n"
        "wait 320\n"
        "expect scene demo\n");
    std::ostringstream errors;
    EXPECT_EQ(driver.runScript(script, errors), 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
}

TEST_F(DriverCommands, FailureStopsTheScriptAndSaysWhatWasExpectedAndFound) {
    std::istringstream script("wait 50\nexpect scene demo2\nwait 1000\n");
    std::ostringstream errors;
    // The result is 1 for a failed script, against 0 for one that ran through.
    EXPECT_EQ(driver.runScript(script, errors), 1);
    EXPECT_EQ(errors.str(), "line 2: expect scene demo2\n  expected scene 'demo2', found 'demo'\n");
    // A wait of 50 ms is three frames. Had the script gone on, the clock would stand near 1050.
    EXPECT_NEAR(engine->timeMs(), 50.0, Engine::frameMs) << "nothing after the failure ran";
}

TEST_F(DriverCommands, BadCommandsFailWithAMessage) {
    engine->setSystemUi(nullptr);  // the driver's own messages for a missing interface
    driver.wait(20);
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a fragment that the outcome must contain. Some values probe the edges:
    // 86400001 is one above the longest wait, and 4294967297 is 2^32 + 1, which would turn into
    // the valid button 1 if it were cut to 32 bits. On Linux /dev/full can be opened, but writing
    // to it fails as on a full disk.
    const Case cases[] = {
        {"frobnicate", "expected a command"},
        {"wait soon", "expected a number, found 'soon'"},
        {"wait -5", "expected a time of 0 ms or more"},
        {"wait", "expected 'wait MS'"},
        {"tap btn_missing", "expected a visible object named 'btn_missing', found none"},
        {"touch 10 20 hover", "found 'hover'"},
        {"release", "expected a touch in progress"},
        {"alert 0", "expected a button number 1 or more"},
        {"alert 1", "found no system interface"},
        {"type 山田", "found no system interface"},
        {"submit", "found no system interface"},
        {"expect alert 確認", "found no system interface"},
        {"expect text 存在しない", "found \"こんにちは、世界。古文の旅へようこそ！\""},
        {"expect colour red", "expected 'expect scene NAME'"},
        {"shot /nonexistent-folder/a.png", "expected to write the frame to"},
        {"dump /nonexistent-folder/a.json", "expected to write the dump to"},
        // Numbers beyond their range are refused, never wrapped.
        {"wait 1e300", "expected a time in ms from 0 to 8.64e+07, found 1e+300"},
        {"wait 86400001", "expected a time in ms"},
        {"alert 4294967297", "expected a button number 1 or more"},
        {"alert 1e300", "expected a button number 1 or more"},
        {"touch 1e300 20 began", "expected a coordinate"},
        {"touch 10 -2e6 began", "expected a coordinate"},
        {"drag btn_next 1e9 0 100", "expected a distance"},
        {"drag btn_next 10 0 1e12", "expected a time in ms"},
        {"wait inf", "expected a number, found 'inf'"},
        {"tap \"btn next", "expected a closing quote"},
        // A frame that cannot be written whole fails, also on a full disk.
        {"shot /dev/full", "cannot write /dev/full"},
    };
    for (const Case& c : cases) {
        const Driver::Outcome outcome = driver.run(c.line);
        // A value here means the command was refused. ASSERT is needed because the outcome is
        // dereferenced next.
        ASSERT_TRUE(outcome.has_value()) << c.line;
        EXPECT_NE(outcome->find(c.message), std::string::npos) << c.line << " gave " << *outcome;
    }
    // A line that holds nothing but a comment counts as success, not as an unknown command.
    EXPECT_EQ(driver.run("   # only a comment"), std::nullopt);
}

TEST_F(DriverCommands, HiddenObjectsCannotBeTapped) {
    driver.wait(20);
    DisplayObject* button = driver.findVisible("btn_next");
    ASSERT_NE(button, nullptr);
    // The object stays in the tree but no longer shows, so the message must differ from the one
    // for a name that does not exist at all.
    button->alpha = 0;
    const auto outcome = driver.tap("btn_next");
    ASSERT_TRUE(outcome.has_value());
    EXPECT_NE(outcome->find("found only hidden ones"), std::string::npos);
}

TEST_F(DriverCommands, WaitRunsWholeFramesOfTheVirtualClock) {
    // The number of frames is the time divided by 1000 / 60 ms, rounded up: 800 gives 48, and 10
    // still needs 1. Exactly one frame's length must stay at 1 in spite of rounding in the
    // division, while 17 is just over and takes 2.
    const struct {
        double ms;
        int frames;
    } cases[] = {{800, 48}, {10, 1}, {0, 0}, {1000.0 / 60.0, 1}, {17, 2}};
    for (const auto& c : cases) {
        // Frames have run before this point, so the difference is what counts.
        const auto before = engine->frameCount();
        ASSERT_EQ(driver.wait(c.ms), std::nullopt);
        EXPECT_EQ(engine->frameCount() - before, static_cast<std::uint64_t>(c.frames)) << c.ms;
    }
}

TEST_F(DriverCommands, PressHoldsAndDragMovesEveryFrame) {
    driver.wait(20);
    Handle<Rect> pad = engine->newRect(nullptr, 300, 300, 200, 200);
    pad->name = "pad";
    std::vector<TouchEvent> seen;
    pad->setTouchListener([&](const TouchEvent& e) {
        seen.push_back(e);
        return true;
    });
    // A drag of 100 ms lasts six frames. It starts at the pad's centre (300, 300) and ends at (300
    // + 100, 300 - 50) = (400, 250), while xStart keeps the place where the touch began.
    ASSERT_EQ(driver.drag("pad", 100, -50, 100), std::nullopt);
    ASSERT_EQ(seen.size(), 1u + 6u + 1u);  // began, one move a frame, ended
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen[3].phase, TouchPhase::Moved);
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(seen.back().x, 400);
    EXPECT_DOUBLE_EQ(seen.back().y, 250);
    EXPECT_DOUBLE_EQ(seen.back().xStart, 300);

    seen.clear();
    // A press leaves the touch open until something ends it. Cancel does so here, and the new
    // touch can then begin: three events in all.
    ASSERT_EQ(driver.run("press pad"), std::nullopt);
    ASSERT_EQ(driver.run("cancel"), std::nullopt);
    ASSERT_EQ(driver.run("touch 310 320 began"), std::nullopt);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].phase, TouchPhase::Cancelled);
    EXPECT_DOUBLE_EQ(seen[2].y, 320);
}

TEST_F(DriverCommands, SystemInterfaceCommandsReachIt) {
    auto ui = std::make_unique<FakeSystemUi>();
    // The engine takes ownership of the interface below, so this plain pointer is kept to look
    // into it; it must not be used once the engine has let the interface go.
    FakeSystemUi* fake = ui.get();
    fake->alert = AlertInfo{"確認", "削除しますか？", {"はい", "いいえ"}};
    engine->setSystemUi(std::move(ui));
    EXPECT_EQ(driver.run("expect alert 確認"), std::nullopt);
    // An open alert is not enough, its title must match.
    EXPECT_NE(driver.run("expect alert 警告"), std::nullopt);
    EXPECT_EQ(driver.run("alert 2"), std::nullopt);
    EXPECT_EQ(fake->pressed, 2);
    // The press has closed the alert, so the same command that succeeded above now fails.
    EXPECT_EQ(driver.run("expect alert 確認").value_or(""),
              "expected an alert titled \"確認\", found no open alert");
    // The space between the two words belongs to the text, as the check of the typed string shows.
    EXPECT_EQ(driver.run("type 山田 花子"), std::nullopt);
    EXPECT_EQ(driver.run("submit"), std::nullopt);
    EXPECT_EQ(fake->typed, "山田 花子");
    EXPECT_EQ(fake->submits, 1);
}

TEST_F(DriverCommands, QuotedNamesAndTextsKeepTheirSpaces) {
    auto ui = std::make_unique<FakeSystemUi>();
    FakeSystemUi* fake = ui.get();
    fake->alert = AlertInfo{"ようこそ 確認", "", {"はい"}};
    engine->setSystemUi(std::move(ui));
    driver.wait(20);
    Handle<Rect> pad = engine->newRect(nullptr, 300, 300, 200, 200);
    pad->name = "my name";
    int touches = 0;
    pad->setTouchListener([&](const TouchEvent&) {
        ++touches;
        return true;
    });
    EXPECT_EQ(driver.run("tap \"my name\"   # a comment after the quote"), std::nullopt);
    // One tap reaches the listener twice, as a beginning and an end.
    EXPECT_EQ(touches, 2);
    EXPECT_NE(driver.run("tap my name"), std::nullopt);  // two words: not a name
    EXPECT_EQ(driver.run("expect alert \"ようこそ 確認\""), std::nullopt);
    // A title may be left unquoted although it holds a space, unlike the name in a tap, which must
    // be one word or quoted.
    EXPECT_EQ(driver.run("expect alert ようこそ 確認"), std::nullopt);

    // type sends what follows its one space as written, or the quoted text.
    for (const auto& [line, typed] : std::vector<std::pair<std::string, std::string>>{
             {"type   三郎  ", "  三郎  "},
             {"type \"  a \\\"b\\\" # c  \"", "  a \"b\" # c  "},
             {"type 山田 # surname\r", "山田 "},
         }) {
        // In the first line one of the three spaces separates the command, so two remain in front
        // and the two behind are kept. In the second the quotes protect the outer spaces and the
        // #, and \" stands for a quote. In the third the comment is cut off together with the
        // carriage return, while the space before the # stays.
        SCOPED_TRACE(line);
        fake->typed.clear();
        EXPECT_EQ(driver.run(line), std::nullopt);
        EXPECT_EQ(fake->typed, typed);
    }
}

TEST_F(DriverCommands, DumpWritesStrayBytesOfTextsAsReplacementCharacters) {
    TextOptions options;
    // The byte FF occurs nowhere in valid UTF-8, so it cannot go into the JSON as it is. EF BF BD,
    // looked for below, is U+FFFD, the replacement character.
    options.text = "名前\xFF";
    Handle<Text> text = engine->newText(nullptr, options);
    driver.wait(20);
    const std::string dump = driver.dumpJson();
    EXPECT_NE(dump.find("名前\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(DriverCommands, DumpDescribesTreeSceneAlertAndSounds) {
    // The section's function returns JSON text, and the dump must embed it as an object: the
    // lookup of "1" below would fail on a quoted string.
    engine->setDumpSection("sounds", [] { return std::string(R"({"1": "SFX/music/map.mp3"})"); });
    driver.wait(20);
    const std::filesystem::path file = output.path() / "state.json";
    ASSERT_EQ(driver.run("dump " + file.string()), std::nullopt);
    std::ifstream in(file);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "demo");
    // With no alert open the key holds null.
    EXPECT_TRUE(state["alert"].is_null());
    EXPECT_EQ(state["sounds"]["1"], "SFX/music/map.mp3");
    // The path down the tree is fixed here: the root's first child is the group of scenes, and
    // that group's first child is the current scene's view.
    const nlohmann::json& scenes = state["tree"]["children"][0];
    EXPECT_EQ(scenes["name"], "scenes");
    const nlohmann::json& view = scenes["children"][0];
    EXPECT_EQ(view["name"], "demo");
    // Without this flag the test would pass if the heading were missing, since the checks inside
    // the loop would not run.
    bool sawHeading = false;
    for (const auto& child : view["children"]) {
        if (child["name"] == "heading") {
            sawHeading = true;
            EXPECT_EQ(child["type"], "text");
            EXPECT_EQ(child["text"], "こんにちは、世界。古文の旅へようこそ！");
            EXPECT_DOUBLE_EQ(child["x"].get<double>(), 781.5);
        }
        if (child["name"] == "picture") {
            EXPECT_EQ(child["path"], "GFX/quad.png");
            EXPECT_DOUBLE_EQ(child["rotation"].get<double>(), 15.0);
        }
    }
    EXPECT_TRUE(sawHeading);
}

// The dump names what can be tapped, and the screen's areas, so that a tool outside can aim.
TEST_F(DriverCommands, DumpMarksTouchListenersAndTheScreenAreas) {
    driver.wait(20);
    const nlohmann::json state = nlohmann::json::parse(driver.dumpJson());
    std::map<std::string, bool> touch;
    // The lambda calls itself, so it needs a std::function with a name it can capture. Nodes
    // without a touch mark count as false, and nodes without children give an empty array, which
    // ends the descent.
    const std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        touch[node["name"]] = node.value("touch", false);
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            visit(child);
        }
    };
    visit(state["tree"]);
    // at() throws for an unknown name, so an object missing from the dump fails the test instead
    // of passing as not touchable.
    EXPECT_TRUE(touch.at("btn_next"));
    EXPECT_FALSE(touch.at("paper"));
    EXPECT_FALSE(touch.at("heading"));
    // The tall phone: 946.4 of the 1563 units across are on screen, 47 and 34 pt of insets.
    const auto& visible = state["screen"]["visible"];
    const auto& safe = state["screen"]["safe"];
    // The sides are cut equally: (1563 - 946.4) / 2 = 308.3 units are lost on the left and as many
    // on the right.
    EXPECT_NEAR(visible[0].get<double>(), 308.3, 0.2);
    EXPECT_NEAR(visible[2].get<double>(), 1563 - 308.3, 0.2);
    EXPECT_NEAR(visible[3].get<double>(), 2048, 1e-9);
    // Points become pixels at 3 to 1, and pixels become units at 2532 / 2048 = 1.236. The top
    // inset is 47 * 3 = 141 pixels or about 114 units; the bottom one is 102 pixels or about 82.5
    // units, which puts the lower edge near 1965.5.
    EXPECT_NEAR(safe[1].get<double>(), 47 * 3 / (2532 / 2048.0), 1e-6);
    EXPECT_NEAR(safe[3].get<double>(), 2048 - 34 * 3 / (2532 / 2048.0), 1e-6);
    // The insets are at the top and bottom, so the left edge is the same in both areas.
    EXPECT_EQ(safe[0], visible[0]);
}

TEST_F(DriverCommands, DrawnObjectsGiveWhatThePlayerSeesAndCanTap) {
    driver.wait(20);
    Group& view = *engine->scenes().currentScene()->viewHandle().get();
    // A hidden listener and a hit-testable one; a clipped group holding a wide rectangle.
    Handle<Rect> hidden = engine->newRect(&view, 300, 300, 100, 100);
    // Transparent and not hit-testable: its listener alone must not make it touchable.
    hidden->alpha = 0;
    hidden->setTouchListener([](const TouchEvent&) { return true; });
    Handle<Rect> catcher = engine->newRect(&view, 781.5, 1024, 1563, 2048);
    catcher->alpha = 0;
    // This lets a transparent object still receive touches, so it must be reported as touchable
    // but not shown.
    catcher->isHitTestable = true;
    catcher->setTouchListener([](const TouchEvent&) { return true; });
    // A picture whose left half and bottom quarter are transparent, stretched to 400 x 200,
    // and a text of blanks.
    {
        SDL_Surface* margin = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(margin, nullptr, SDL_MapRGBA(margin->format, 0, 0, 0, 0));
        SDL_Rect opaque{4, 0, 4, 6};
        // The filled part covers columns 4 to 7 and rows 0 to 5. Its alpha of 200 is not full, yet
        // it must count as drawn.
        SDL_FillRect(margin, &opaque, SDL_MapRGBA(margin->format, 20, 20, 20, 200));
        // The file must be written before the image object below asks for it.
        IMG_SavePNG(margin, (engine->resourceDir() / "GFX/margin.png").string().c_str());
        SDL_FreeSurface(margin);
    }
    Handle<Image> shadow = engine->newImageRect(&view, "GFX/margin.png", 400, 200);
    shadow->x = 1000;
    shadow->y = 300;
    TextOptions spaces;
    // The three bytes are U+3000, the ideographic space, so the blank test covers more than ASCII
    // spaces.
    spaces.text = " \xE3\x80\x80 ";
    spaces.fontSize = 40;
    Handle<Text> blank = engine->newText(&view, spaces);
    Handle<Group> clipped = engine->newGroup(&view);
    // The clip box is in the group's own coordinates. The rectangle inside reaches from -200 to
    // 400 across and from -100 to 200 down, so it sticks out on all four sides, and the box moves
    // along when the group is placed at (500, 700).
    clipped->clip = Bounds{0, 0, 200, 100};
    Handle<Rect> wide = engine->newRect(clipped.get(), 100, 50, 600, 300);
    clipped->x = 500;
    clipped->y = 700;

    std::map<const DisplayObject*, DrawnObject> seen;
    // Keeps the objects in the order reported, because an entry's parent is an index into that
    // list.
    std::vector<const DisplayObject*> order;
    for (const DrawnObject& entry : driver.drawnObjects()) {
        seen[entry.object] = entry;
        order.push_back(entry.object);
    }
    const DrawnObject& button = seen.at(driver.findVisible("btn_next"));
    EXPECT_TRUE(button.shown);
    EXPECT_TRUE(button.touchable);
    // The button is centred on (781.5, 1600) and measures 600 by 160, hence the 300 and the 80.
    EXPECT_DOUBLE_EQ(button.bounds.xMin, 781.5 - 300);
    EXPECT_DOUBLE_EQ(button.bounds.yMax, 1600 + 80);
    EXPECT_FALSE(seen.at(hidden.get()).shown);
    EXPECT_FALSE(seen.at(hidden.get()).touchable);
    EXPECT_FALSE(seen.at(catcher.get()).shown);
    EXPECT_TRUE(seen.at(catcher.get()).touchable);
    EXPECT_FALSE(seen.at(driver.findVisible("paper")).touchable);
    // Cut to the clip box: 500..700 across, 700..800 down.
    const Bounds cut = seen.at(wide.get()).bounds;
    EXPECT_DOUBLE_EQ(cut.xMin, 500);
    EXPECT_DOUBLE_EQ(cut.xMax, 700);
    EXPECT_DOUBLE_EQ(cut.yMin, 700);
    EXPECT_DOUBLE_EQ(cut.yMax, 800);
    EXPECT_EQ(order[static_cast<std::size_t>(seen.at(wide.get()).parent)], clipped.get());
    // Drawing order: the later, the further in front.
    auto at = [&](const DisplayObject* o) { return std::find(order.begin(), order.end(), o); };
    // Positions in the list stand for depth: the paper lies behind the button, and the catcher
    // behind the rectangle added after it.
    EXPECT_LT(at(driver.findVisible("paper")), at(driver.findVisible("btn_next")));
    EXPECT_LT(at(catcher.get()), at(wide.get()));
    // The heading wraps at 1200 into two centred lines, each narrower than that.
    const DrawnObject& heading = seen.at(driver.findVisible("heading"));
    // Must be an ASSERT, since both lines are read by index below.
    ASSERT_EQ(heading.lines.size(), 2u);
    for (const Bounds& line : heading.lines) {
        EXPECT_LT(line.width(), 1200);
        // The lower limit rules out a stray short line left over from the wrap.
        EXPECT_GT(line.width(), 300);
        EXPECT_NEAR((line.xMin + line.xMax) / 2, 781.5, 1e-6);
    }
    // The lines fill the bounds from top to bottom, while the ink reaches across only as far as
    // the wider line.
    EXPECT_DOUBLE_EQ(heading.lines[0].yMin, heading.bounds.yMin);
    EXPECT_DOUBLE_EQ(heading.lines[1].yMax, heading.bounds.yMax);
    EXPECT_DOUBLE_EQ(heading.ink.xMin, std::min(heading.lines[0].xMin, heading.lines[1].xMin));
    // What a picture draws is its opaque part: the right half, the top three quarters.
    const Bounds drawn = seen.at(shadow.get()).ink;
    // Each source pixel becomes 50 by 25 units, and the picture's corner lies at (800, 200). The
    // filled part therefore starts at 800 + 4 * 50 = 1000 and ends at 200 + 6 * 25 = 350. The
    // bounds still cover the transparent margin, from 800 on.
    EXPECT_DOUBLE_EQ(drawn.xMin, 1000);
    EXPECT_DOUBLE_EQ(drawn.xMax, 1200);
    EXPECT_DOUBLE_EQ(drawn.yMin, 200);
    EXPECT_DOUBLE_EQ(drawn.yMax, 350);
    EXPECT_DOUBLE_EQ(seen.at(shadow.get()).bounds.xMin, 800);
    EXPECT_TRUE(seen.at(blank.get()).lines.empty());
    EXPECT_TRUE(seen.at(blank.get()).ink.empty());
    // A group draws nothing of its own, so its ink is empty even though its child has some.
    EXPECT_TRUE(seen.at(clipped.get()).ink.empty());
}

TEST_F(DriverCommands, ShotIsTheProfilesScreen) {
    driver.wait(20);
    const std::filesystem::path file = output.path() / "frame.png";
    ASSERT_EQ(driver.run("shot " + file.string()), std::nullopt);
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1170);
    EXPECT_EQ(picture->h, 2532);
    // Near the top-left corner the demo's paper shows (the content is cut at the sides, not
    // letterboxed, so there is no black border).
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pixel in row 2, column 2, counted in whole 32-bit pixels: index 2 * 1170 + 2 = 2342.
    const Uint32 corner = static_cast<const Uint32*>(pixels->pixels)[2 * pixels->w + 2];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(corner, pixels->format, &r, &g, &b);
    EXPECT_EQ(r, 245);
    EXPECT_EQ(g, 235);
    EXPECT_EQ(b, 209);
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace maros

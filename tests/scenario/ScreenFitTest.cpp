#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/driver/DrawnObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "scenario/AppHarness.h"
#include "shell/Category.h"
#include "shell/FavouriteEntry.h"
#include "shell/FavouriteStore.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "story/testsscreen.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

// Every built screen, in the states a player meets, on every device profile: what a player
// can tap lies wholly inside the safe area and is not covered, and no two texts overlap.
//
// The rules, on the objects as drawn once the screen has finished entering:
// - Tappable: the object has a touch listener and takes touches (shown, or hit-testable).
// - Backgrounds and catchers: an object whose box covers the whole visible area is a
//   background or a touch catcher (the keyboard catcher of user creation, a modal veil). It
//   cannot be aimed at and nothing on it can be cut, so it is neither checked nor counted as
//   covering anything. A scroll view's window is the same for the part of the screen it
//   spans: a finger drags it anywhere, buttons may float over it, and what it holds is
//   checked on its own.
// - Inside: a tappable object's box lies within the safe area (the visible part of the
//   content area less the insets of the notch and the home bar).
// - Covered: nothing drawn in front of a tappable object may overlap it, except what is
//   drawn on it: a shown object lying wholly inside its box (its label, an icon, a mark).
//   Another tappable object in front overlaps it at all only by mistake, inside or not.
//   What is drawn counts, not the box: a text by the boxes of its glyph lines (blank
//   texts draw nothing), a picture by its part with alpha of 1/8 or more (a shadow's soft
//   margin is not drawn), a group not at all (its children count).
// - Texts: no two shown texts with something to read overlap, line box against line box.
//
// A later screen joins by one row: a name, the scene it reaches, how to reach it from a
// fresh start (documents to write, the start, driver commands) and its profiles.

constexpr double tolerance = 0.5;  // content units; under a pixel on every profile

struct FitRow {
    const char* name;
    const char* scene;
    // Writes documents, starts the app on the profile and drives it to the state.
    void (*reach)(test::AppHarness&, const std::string& device);
    std::vector<std::string> profiles = {"tablet", "phone", "tallphone"};
};

// Slot 1: all six worlds conquered (every scroll shown); slot 2: a ten-character name.
void writeUsers(test::AppHarness& harness) {
    Json store = UserStore::emptyStore();
    store["user1"] = UserStore::newUser("はなこ", 1);
    for (int world = 1; world <= UserStore::worldCount; ++world) {
        UserStore::raiseStars(store["user1"], world, 6, 3);
    }
    store["user2"] = UserStore::newUser("あいうえおかきくけこ", 0);
    UserStore::raiseStars(store["user2"], 1, 6, 1);
    UserStore::raiseStars(store["user2"], 4, 6, 2);
    harness.writeDocument("users.json", store);
}

void startWithUsers(test::AppHarness& harness, const std::string& device) {
    writeUsers(harness);
    harness.start(device);
}

void toChooser(test::AppHarness& harness, const std::string& device) {
    startWithUsers(harness, device);
    harness.run("tap placeDone1\nwait 400\ntap btn_test\nwait 400\nexpect scene choosermenu");
}

// The diploma of a test answered all right, fully revealed (stamp landed).
void toDiploma(test::AppHarness& harness, const std::string& device, const CategoryCounts& asked) {
    toChooser(harness, device);
    Globals& globals = harness.app().globals;
    globals.testFlags.jodoushi() = asked.jodoushi() > 0;
    globals.testFlags.keiyoushi() = asked.keiyoushi() > 0;
    globals.numberOfQuestions = asked.jodoushi() + asked.keiyoushi();
    globals.score = *globals.numberOfQuestions;
    globals.qtype = asked;
    globals.maxQtype = asked;
    harness.engine().scenes().gotoScene("diplomascreen", "fade", 800);
    harness.run("wait 800\nwait 3500");
}

// The world map, or a stage map (`map` given), for slot 1: every world conquered.
void toMap(test::AppHarness& harness, const std::string& device, const std::string& map) {
    startWithUsers(harness, device);
    harness.app().globals.buttonPressed = 1;
    PropertyMap params;
    if (!map.empty()) {
        params["map"] = map;
    }
    harness.engine().scenes().gotoScene(map.empty() ? "mapscreen" : "countrychooser", "fade", 300,
                                        params);
    harness.run("wait 400");
}

// The story's diploma of world 6 as the battle opens it after the sixth conquest, up to the
// diploma with its seal landed (the dragon's two lines touched on, 1000 ms apart).
void toAwardedDiploma(test::AppHarness& harness, const std::string& device) {
    startWithUsers(harness, device);
    harness.run("tap placeDone1\nwait 400");
    PropertyMap params;
    params["world"] = std::int64_t{6};
    params["map"] = std::string("tango");
    harness.app().globals.newChallenge = true;
    harness.engine().scenes().gotoScene("diplomastory", "fromTop", 800, std::move(params));
    harness.run("wait 5300");
    for (int touch = 0; touch < 2; ++touch) {
        harness.run("touch 700 1900 began\ntouch 700 1900 ended\nwait 1100");
    }
    harness.run("wait 2000");
}

// The study menu of slot 1, with two favourites of keigo.
void toStudyMenu(test::AppHarness& harness, const std::string& device) {
    Json favourites = FavouriteStore::emptyFavourites();
    for (const char* front : {"「おはす」の意味は？", "「奉る」（謙譲語）の意味は？"}) {
        favourites["u1"].push_back(
            FavouriteEntry{"keigo", front, "いらっしゃる", "申し上げる", "ございます", "差し上げる"}
                .toJson());
    }
    harness.writeDocument("kiniiri.json", favourites);
    startWithUsers(harness, device);
    harness.run("tap placeDone1\nwait 400\ntap btn_learn\nwait 400\nexpect scene gakushuu");
}

template <const char* category>
void toCategory(test::AppHarness& harness, const std::string& device) {
    toStudyMenu(harness, device);
    harness.run(std::string("tap ") + category + "\nwait 400");
}

constexpr char doushi[] = "doushi";
constexpr char jodoushi[] = "jodoushi";
constexpr char joshi[] = "joshi";
constexpr char keigo[] = "keigo";
constexpr char keiyoushi[] = "keiyoushi";
constexpr char tango[] = "tango";

// A story battle of slot 1, opened as the stage map opens it, its first question resting.
void toBattle(test::AppHarness& harness, const std::string& device, int world, int stage) {
    startWithUsers(harness, device);
    harness.run("tap placeDone1\nwait 400");
    harness.app().globals.world = WorldScene{world, stage};
    PropertyMap params;
    params["map"] = std::string(WorldTable::byIndex(world)->categoryKey);
    harness.engine().scenes().gotoScene("testsscreen", "fade", 300, params);
    harness.run("wait 300\nwait 2600");
}

// A boss stage answered right until the boss banner has begun to grow in (it stands at full
// size from 600 ms until 1200).
void toBossBanner(test::AppHarness& harness, const std::string& device) {
    toBattle(harness, device, 1, 6);
    for (int frame = 0; frame < 60 * 90; ++frame) {
        auto* battle = dynamic_cast<TestsScreen*>(harness.engine().scenes().currentScene());
        if (battle == nullptr || battle->bossIntro()) {
            break;
        }
        if (battle->accepting()) {
            harness.run("tap answerPanel" + std::to_string(battle->rightPanel() + 1));
            continue;
        }
        harness.engine().frame(false);
    }
    harness.run("wait 150");
}

const FitRow rows[] = {
    {"loginmenu_first_launch", "loginmenu",
     [](test::AppHarness& h, const std::string& device) { h.start(device); }},
    {"loginmenu_with_users", "loginmenu", startWithUsers},
    {"loginmenu_delete_mode", "loginmenu",
     [](test::AppHarness& h, const std::string& device) {
         startWithUsers(h, device);
         h.run("tap sakujyou\nwait 100");
     }},
    // A name confirmed: OK shown and the keyboard catcher in place.
    {"usercreator_name_confirmed", "usercreator",
     [](test::AppHarness& h, const std::string& device) {
         h.start(device);
         h.run("tap place1\nwait 900\ntap namefield\ntype あいうえおかきくけこ\nsubmit\nwait 100");
     }},
    {"modemenucontroller", "modemenucontroller",
     [](test::AppHarness& h, const std::string& device) {
         startWithUsers(h, device);
         h.run("tap placeDone1\nwait 400");
     }},
    {"settings", "settings",
     [](test::AppHarness& h, const std::string& device) {
         startWithUsers(h, device);
         h.run("tap placeDone1\nwait 400\ntap btn_about\nwait 400");
     }},
    {"statistics", "statistics",
     [](test::AppHarness& h, const std::string& device) {
         startWithUsers(h, device);
         h.run("tap placeDone1\nwait 400\ntap btn_stats\nwait 400");
     }},
    {"choosermenu_start_shown", "choosermenu",
     [](test::AppHarness& h, const std::string& device) {
         toChooser(h, device);
         h.run("tap jyodoushiBTNoff\nwait 250");
     }},
    {"teststarter_question_shown", "teststarter",
     [](test::AppHarness& h, const std::string& device) {
         toChooser(h, device);
         h.run("tap jyodoushiBTNoff\nwait 250\ntap startBTN\nwait 1600");
     }},
    // Landed and armed; then the longest line: the ten-character name and the fourth line.
    {"introstory_landed", "introstory",
     [](test::AppHarness& h, const std::string& device) {
         startWithUsers(h, device);
         h.run("tap placeDone1\nwait 400\ntap btn_adventure\nwait 6500");
     }},
    {"introstory_fourth_line", "introstory",
     [](test::AppHarness& h, const std::string& device) {
         startWithUsers(h, device);
         h.run("tap placeDone2\nwait 400\ntap btn_adventure\nwait 6500");
         for (int line = 2; line <= 4; ++line) {
             h.run("touch 700 1900 began\ntouch 700 1900 ended");
         }
     }},
    {"diplomastory_viewing", "diplomastory",
     [](test::AppHarness& h, const std::string& device) {
         startWithUsers(h, device);
         h.run("tap placeDone2\nwait 400\ntap scroll_lightblue\nwait 1400");
     }},
    {"diplomastory_awarded", "diplomastory", toAwardedDiploma},
    // Two three-character labels beside 12/12, and one beside the longest result, 32/32.
    {"diplomascreen_revealed", "diplomascreen",
     [](test::AppHarness& h, const std::string& device) {
         CategoryCounts asked;
         asked.jodoushi() = 12;
         asked.keiyoushi() = 12;
         toDiploma(h, device, asked);
     }},
    {"diplomascreen_revealed_32", "diplomascreen",
     [](test::AppHarness& h, const std::string& device) {
         CategoryCounts asked;
         asked.jodoushi() = 32;
         toDiploma(h, device, asked);
     }},
    {"mapscreen", "mapscreen",
     [](test::AppHarness& h, const std::string& device) { toMap(h, device, ""); }},
    {"countrychooser_doushi", "countrychooser",
     [](test::AppHarness& h, const std::string& device) { toMap(h, device, "doushi"); }},
    {"countrychooser_keiyoushi", "countrychooser",
     [](test::AppHarness& h, const std::string& device) { toMap(h, device, "keiyoushi"); }},
    {"countrychooser_joshi", "countrychooser",
     [](test::AppHarness& h, const std::string& device) { toMap(h, device, "joshi"); }},
    {"countrychooser_jodoushi", "countrychooser",
     [](test::AppHarness& h, const std::string& device) { toMap(h, device, "jodoushi"); }},
    {"countrychooser_keigo", "countrychooser",
     [](test::AppHarness& h, const std::string& device) { toMap(h, device, "keigo"); }},
    {"countrychooser_tango", "countrychooser",
     [](test::AppHarness& h, const std::string& device) { toMap(h, device, "tango"); }},
    {"gakushuu", "gakushuu", toStudyMenu},
    {"doushi", "doushi", toCategory<doushi>},
    {"jodoushi", "jodoushi", toCategory<jodoushi>},
    {"joshi", "joshi", toCategory<joshi>},
    {"keigo", "keigo", toCategory<keigo>},
    {"keiyoushi", "keiyoushi", toCategory<keiyoushi>},
    {"tango", "tango", toCategory<tango>},
    // Explanation cards, then question cards; the first one turned to its back.
    {"flipscreen_turned", "flipscreen",
     [](test::AppHarness& h, const std::string& device) {
         toCategory<tango>(h, device);
         h.run("tap doushi\nwait 400\ntap card1\nwait 300");
     }},
    {"flipscreenkiniiri_empty", "flipscreenkiniiri",
     [](test::AppHarness& h, const std::string& device) {
         toCategory<tango>(h, device);
         h.run("tap kiniiri\nwait 400");
     }},
    {"flipscreenkiniiri_favourites", "flipscreenkiniiri",
     [](test::AppHarness& h, const std::string& device) {
         toStudyMenu(h, device);
         h.run("tap kiniiri\nwait 400");
     }},
    {"kiniiritest_question_shown", "kiniiritest",
     [](test::AppHarness& h, const std::string& device) {
         toStudyMenu(h, device);
         h.run("tap kiniiri\nwait 400\ntap test\nwait 1900");
     }},
    {"testsscreen_question_shown", "testsscreen",
     [](test::AppHarness& h, const std::string& device) { toBattle(h, device, 1, 1); }},
    {"testsscreen_boss_banner", "testsscreen", toBossBanner},
};

struct FitCase {
    const FitRow* row;
    std::string profile;
};

std::vector<FitCase> cases() {
    std::vector<FitCase> out;
    for (const FitRow& row : rows) {
        for (const std::string& profile : row.profiles) {
            out.push_back({&row, profile});
        }
    }
    return out;
}

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.row->name << " on " << c.profile;
}

std::string box(const Bounds& b) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.1f, %.1f .. %.1f, %.1f]", b.xMin, b.yMin, b.xMax, b.yMax);
    return text;
}

std::string describe(const DrawnObject& entry) {
    const DisplayObject& o = *entry.object;
    std::string text = o.name.empty() ? std::string("(unnamed)") : "'" + o.name + "'";
    text += std::string(" ") + o.kindName();
    if (o.kind() == DisplayKind::Image) {
        text += " " + static_cast<const Image&>(o).path();
    } else if (o.kind() == DisplayKind::Text) {
        text += " \"" + static_cast<const Text&>(o).text() + "\"";
    }
    return text + " " + box(entry.bounds);
}

bool overlap(const Bounds& a, const Bounds& b) {
    return !a.empty() && !b.empty() &&
           std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > tolerance &&
           std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > tolerance;
}

bool inside(const Bounds& inner, const Bounds& outer) {
    return inner.xMin >= outer.xMin - tolerance && inner.yMin >= outer.yMin - tolerance &&
           inner.xMax <= outer.xMax + tolerance && inner.yMax <= outer.yMax + tolerance;
}

// What an entry draws: the line boxes of a text, the opaque part of anything else.
std::vector<Bounds> ink(const DrawnObject& entry) {
    if (entry.object->kind() == DisplayKind::Text) {
        return entry.lines;
    }
    return entry.ink.empty() ? std::vector<Bounds>{} : std::vector<Bounds>{entry.ink};
}

// Whether one of two entries holds the other.
bool related(const std::vector<DrawnObject>& drawn, std::size_t a, std::size_t b) {
    auto holds = [&](std::size_t outer, std::size_t inner) {
        for (int p = drawn[inner].parent; p >= 0; p = drawn[static_cast<std::size_t>(p)].parent) {
            if (static_cast<std::size_t>(p) == outer) {
                return true;
            }
        }
        return false;
    };
    return holds(a, b) || holds(b, a);
}

// What the rules above find on the screen as it is now, one line per fault; `tappables`
// counts the objects checked.
std::vector<std::string> fitFaults(const Driver& driver, int& tappables) {
    std::vector<std::string> faults;
    const std::vector<DrawnObject> drawn = driver.drawnObjects();
    const Bounds visible = driver.visibleArea();
    const Bounds safe = driver.safeArea();
    auto fullScreen = [&](const DrawnObject& e) {
        return inside(visible, e.bounds) || dynamic_cast<const ScrollView*>(e.object) != nullptr;
    };

    tappables = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawnObject& a = drawn[i];
        if (!a.touchable || a.bounds.empty() || fullScreen(a)) {
            continue;
        }
        ++tappables;
        if (!inside(a.bounds, safe)) {
            faults.push_back(describe(a) + " is not wholly inside the safe area " + box(safe));
        }
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const DrawnObject& b = drawn[j];
            if (!(b.shown || b.touchable) || fullScreen(b) || related(drawn, i, j)) {
                continue;
            }
            // Two touch targets clash by their boxes; a picture in front hides what it draws.
            bool covered = b.touchable && overlap(a.bounds, b.bounds);
            for (const Bounds& part : b.shown ? ink(b) : std::vector<Bounds>{}) {
                covered = covered || (overlap(a.ink, part) && !inside(part, a.bounds));
            }
            if (covered) {
                faults.push_back(describe(a) + " is covered by " + describe(b) + " in front of it");
            }
        }
    }

    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].shown && !drawn[i].lines.empty()) {
            texts.push_back(i);
        }
    }
    for (std::size_t m = 0; m < texts.size(); ++m) {
        for (std::size_t n = m + 1; n < texts.size(); ++n) {
            const DrawnObject& a = drawn[texts[m]];
            const DrawnObject& b = drawn[texts[n]];
            bool clash = false;
            for (const Bounds& la : a.lines) {
                for (const Bounds& lb : b.lines) {
                    clash = clash || overlap(la, lb);
                }
            }
            if (clash) {
                faults.push_back("texts overlap: " + describe(a) + " and " + describe(b));
            }
        }
    }
    return faults;
}

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, TappablesInsideAndUncoveredTextsApart) {
    const FitCase& c = GetParam();
    test::AppHarness harness(std::string("fit-") + c.row->name + "-" + c.profile);
    c.row->reach(harness, c.profile);
    harness.run("wait 500");
    ASSERT_EQ(harness.scene(), c.row->scene);
    // MAROS_FIT_SHOTS=DIR keeps a picture of every case to look at.
    if (const char* shots = std::getenv("MAROS_FIT_SHOTS")) {
        harness.run(std::string("shot ") + shots + "/" + c.row->name + "-" + c.profile + ".png");
    }
    int tappables = 0;
    for (const std::string& fault : fitFaults(harness.driver(), tappables)) {
        ADD_FAILURE() << c.row->name << " on " << c.profile << ": " << fault;
    }
    EXPECT_GT(tappables, 0) << c.row->name << " on " << c.profile << ": found nothing to tap";
}

// The check itself, on a screen spoilt on purpose: a button pushed under the notch, a
// touch target and a picture over a slot, a text over the prompt. A full-screen catcher
// and an icon drawn on a slot are no faults.
TEST(ScreenFitCheck, FindsCutCoveredAndOverlapping) {
    test::AppHarness harness("fit-check");
    harness.start("tallphone");
    int tappables = 0;
    ASSERT_TRUE(fitFaults(harness.driver(), tappables).empty());
    ASSERT_GT(tappables, 0);

    Engine& engine = harness.engine();
    Group& view = *engine.scenes().currentScene()->viewHandle().get();
    DisplayObject* remove = harness.driver().findVisible("sakujyou");
    DisplayObject* slot = harness.driver().findVisible("place2");
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(slot, nullptr);
    const Bounds slotBox = slot->contentBounds();
    remove->y -= 2000;  // above the screen

    auto listen = [](DisplayObject& o) {
        o.setTouchListener([](const TouchEvent&) { return true; });
    };
    Handle<Rect> catcher = engine.newRect(&view, 781.5, 1024, 1563, 2048);
    catcher->alpha = 0;
    catcher->isHitTestable = true;
    listen(*catcher);
    Handle<Rect> icon = engine.newRect(&view, (slotBox.xMin + slotBox.xMax) / 2,
                                       (slotBox.yMin + slotBox.yMax) / 2, 40, 40);
    Handle<Rect> target = engine.newRect(&view, slotBox.xMin + 60, slotBox.yMin + 60, 80, 80);
    target->name = "stray";
    target->alpha = 0;
    target->isHitTestable = true;
    listen(*target);
    Handle<Rect> paint = engine.newRect(&view, slotBox.xMax, slotBox.yMax, 80, 80);
    paint->name = "blot";

    const Text* prompt = nullptr;
    for (const DrawnObject& e : harness.driver().drawnObjects()) {
        if (e.shown && e.object->kind() == DisplayKind::Text &&
            static_cast<const Text*>(e.object)->text().starts_with("以下のスロット")) {
            prompt = static_cast<const Text*>(e.object);
        }
    }
    ASSERT_NE(prompt, nullptr);
    TextOptions over;
    over.text = "重なり";
    over.fontSize = 60;
    Handle<Text> extra = engine.newText(&view, over);
    extra->name = "extra";
    extra->x = prompt->contentBounds().xMin + 100;
    extra->y = (prompt->contentBounds().yMin + prompt->contentBounds().yMax) / 2;

    const std::vector<std::string> faults = fitFaults(harness.driver(), tappables);
    auto found = [&](const std::string& a, const std::string& b) {
        for (const std::string& fault : faults) {
            if (fault.find(a) != std::string::npos && fault.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(found("'sakujyou'", "not wholly inside the safe area"));
    EXPECT_TRUE(found("'place2'", "covered by 'stray'"));
    EXPECT_TRUE(found("'place2'", "covered by 'blot'"));
    EXPECT_TRUE(found("texts overlap", "'extra'"));
    EXPECT_EQ(faults.size(), 4u) << testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(BuiltScreens, ScreenFit, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.row->name) + "_" + info.param.profile;
                         });

}  // namespace
}  // namespace maros

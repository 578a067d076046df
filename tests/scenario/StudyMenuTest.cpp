#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/TouchEvent.h"
#include "engine/display/TouchRouter.h"
#include "scenario/StudyScenario.h"
#include "shell/questionsDBgakushuu.h"
#include "shell/setumeiDB.h"

namespace maros {
namespace {

class StudyMenuScenario : public test::StudyScenario {};

struct SubcategoryCase {
    const char* screen;  // category screen, and the gKind its buttons set
    const char* object;
    const char* key;
};

// Written out here, not taken from the app's table: the object's name is not the key.
const std::vector<SubcategoryCase> subcategoryCases{
    {"doushi", "yodan", "yodan"},
    {"doushi", "narakasa", "narakasa"},
    {"doushi", "kamiichi", "kamiichi"},
    {"doushi", "kamini", "kamini"},
    {"doushi", "shimoichi", "shimoichi"},
    {"doushi", "shimoni", "shimoni"},
    {"jodoushi", "mizenkei", "mizen"},
    {"jodoushi", "renyoukei", "renyou"},
    {"jodoushi", "shuushikei", "shuushi"},
    {"jodoushi", "rentaikei", "rentai"},
    {"jodoushi", "izenkei", "izen"},
    {"joshi", "kaku", "kakujoshi"},
    {"joshi", "kakari", "kakarijoshi"},
    {"joshi", "setsuzoku", "setsuzokujoshi"},
    {"joshi", "shuu", "shuujoshi"},
    {"joshi", "fuku", "fukujoshi"},
    {"joshi", "kantou", "kantoujoshi"},
    {"keigo", "sonkeigo", "sonkeigo"},
    {"keigo", "kenjougo", "kenjougo"},
    {"keigo", "teineigo", "teineigo"},
    {"keiyoushi", "keiyoushi", "keiyoushi"},
    {"keiyoushi", "keiyoudoushi", "keiyoudoushi"},
    {"tango", "meishi", "meishi"},
    {"tango", "doushi", "doushi"},
    {"tango", "keiyoushi", "keiyou"},
    {"tango", "sonota", "other"},
};

// Every subcategory button sets its key and its screen's category, opens the list of exactly
// that subcategory from the shipped question bank (explanation rows, then question rows), and
// the list's back button returns to the screen it came from.
TEST_F(StudyMenuScenario, SubcategoryButtonsOpenTheListOfTheirKey) {
    startAtStudyMenu();
    const std::string database = harness.app().databasePath().string();
    std::string open;
    for (const SubcategoryCase& row : subcategoryCases) {
        SCOPED_TRACE(std::string(row.screen) + "/" + row.object);
        if (open != row.screen) {
            if (!open.empty()) {
                harness.run("tap back\nwait 400\nexpect scene gakushuu");
            }
            harness.run("tap " + std::string(row.screen) + "\nwait 400");
            open = row.screen;
            for (const char* fixed : {"back", "kiniiri"}) {
                EXPECT_NE(harness.driver().findVisible(fixed), nullptr) << fixed;
            }
        }
        harness.run("tap " + std::string(row.object) + "\nwait 400\nexpect scene flipscreen");
        EXPECT_EQ(harness.app().globals.gKind, row.screen);
        EXPECT_EQ(harness.app().globals.gSubKind, row.key);

        const auto explanations = setumeiDB::populateWithQuestions(row.screen, row.key, database);
        const auto questions =
            questionsDBgakushuu::populateWithQuestions(row.screen, row.key, database);
        EXPECT_FALSE(explanations.empty() && questions.empty()) << "no rows to compare";
        const auto& cards = list().cards();
        ASSERT_EQ(cards.size(), explanations.size() + questions.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const Flipcard& c = *cards[i];
            const bool explanation = i < explanations.size();
            EXPECT_EQ(c.place(), static_cast<int>(i + 1));
            EXPECT_EQ(c.face()->y, 500.0 * (i + 1));
            EXPECT_EQ(c.kind(),
                      explanation ? Flipcard::Kind::Explanation : Flipcard::Kind::Question);
            EXPECT_EQ(c.heartArea().alive(), !explanation);
            if (explanation) {
                EXPECT_EQ(c.front(), explanations[i].FRONT);
                EXPECT_EQ(c.back(), explanations[i].BACK);
                EXPECT_NEAR(c.frontText()->fill.r, 170 / 255.0, 1e-6);
            } else {
                const QuestionRecord& q = questions[i - explanations.size()];
                EXPECT_EQ(c.front(), q.questionJP);
                EXPECT_EQ(c.back(), q.an1JP);
                EXPECT_EQ(c.frontText()->fill.r, 0.0);
            }
        }
        harness.run("tap back\nwait 400\nexpect scene " + std::string(row.screen));
    }
}

// The favourites buttons: a category screen's sets only gKind, the study menu's sets
// "gakushuu"; each favourites list returns where it was opened. A category screen and back
// leave gKind alone.
TEST_F(StudyMenuScenario, FavouritesButtonsSetTheViewAndComeBack) {
    startAtStudyMenu();
    Globals& globals = harness.app().globals;
    const std::string kindBefore = globals.gKind;
    harness.run("tap keigo\nwait 400\ntap back\nwait 400\nexpect scene gakushuu");
    EXPECT_EQ(globals.gKind, kindBefore);

    harness.run("tap keigo\nwait 400\ntap kenjougo\nwait 400\ntap back\nwait 400");
    harness.run("tap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    EXPECT_EQ(globals.gKind, "keigo");
    EXPECT_EQ(globals.gSubKind, "kenjougo");
    harness.run(
        "tap back\nwait 400\nexpect scene keigo\ntap back\nwait 400\nexpect scene gakushuu");

    harness.run("tap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    EXPECT_EQ(globals.gKind, "gakushuu");
    EXPECT_EQ(globals.gSubKind, "kenjougo");
    harness.run("tap back\nwait 400\nexpect scene gakushuu");
    harness.run("tap back\nwait 400\nexpect scene modemenucontroller");
}

// Two releases in the frame of the first one's request, before the fade starts: the screen
// leaves once, and the second button changes nothing in globals.
TEST_F(StudyMenuScenario, TwoQuickTapsLeaveOnce) {
    startAtStudyMenu();
    harness.run("tap doushi\nwait 400\nexpect scene doushi");
    const double y1 = harness.driver().findVisible("yodan")->contentBounds().yMin + 40;
    const double y2 = harness.driver().findVisible("shimoni")->contentBounds().yMin + 40;
    const double x1 = harness.driver().findVisible("yodan")->contentBounds().xMin + 60;
    const double x2 = harness.driver().findVisible("shimoni")->contentBounds().xMin + 60;
    TouchRouter& touches = harness.engine().touch();
    auto queue = [&](std::int64_t id, TouchPhase phase, double x, double y) {
        TouchEvent event;
        event.id = id;
        event.phase = phase;
        event.x = x;
        event.y = y;
        touches.queue(event);
    };
    queue(7, TouchPhase::Began, x1, y1);
    queue(8, TouchPhase::Began, x2, y2);
    harness.run("wait 10");
    queue(7, TouchPhase::Ended, x1, y1);
    queue(8, TouchPhase::Ended, x2, y2);
    harness.run("wait 400\nexpect scene flipscreen");
    EXPECT_EQ(harness.app().globals.gSubKind, "yodan");
    EXPECT_EQ(harness.app().globals.gKind, "doushi");
}

}  // namespace
}  // namespace maros

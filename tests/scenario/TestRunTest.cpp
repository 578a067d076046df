/*
 * Plays whole tests through the app, from the chooser through the questions to the pass or fail
 * diploma, and checks what each answer, cancel, back press and early touch leaves behind. Scripted
 * taps and waits drive the scenes, and the outcome is read from the question panel, from the
 * globals and from the statistics in users.json. The waits follow the screens' own timing, so
 * changing a fade, slide or lock time in the app means adjusting them here. run() gives null as
 * soon as another scene is current, hence the null checks before the panel is used.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/display/TouchRouter.h"
#include "engine/system/Native.h"
#include "scenario/TestModeScenario.h"
#include "study/diplomascreen.h"

namespace maros {
namespace {

using TestRunScenario = test::TestModeScenario;

TEST_F(TestRunScenario, SixRightAnswersOverOneCategoryEndOnThePassDiploma) {
    startAtChooser();
    startTest({"doushi"}, 6);
    EXPECT_EQ(counter("teststakenTST"), 1);
    // The other user's counters are left as they were.
    EXPECT_EQ(statistics(2).value("teststakenTST", 0), 1);
    // The categories not set here stay at zero, so the equality also proves that no question was
    // drawn from a category left off.
    CategoryCounts six;
    six.doushi() = 6;
    EXPECT_EQ(harness.app().globals.qtype, six);

    // At rest the question board is centred on the content's width.
    const Bounds board = run()->panel().group()->findByName("questionTile")->contentBounds();
    EXPECT_NEAR((board.xMin + board.xMax) / 2, harness.app().globals.fit().W / 2, 1e-6);

    std::set<std::string> asked;
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        TestStarter* screen = run();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->current(), nullptr);
        EXPECT_EQ(screen->panel().counterText()->text(), std::to_string(k) + "/6");
        EXPECT_EQ(screen->current()->qtype, "doushi");
        EXPECT_EQ(screen->panel().typeq(), "doushi");
        // Exact equality works because the slide is over: a question rests 1200 ms after the
        // previous release and the loop waits 1250.
        EXPECT_EQ(screen->panel().group()->x, screen->panel().restingX());
        asked.insert(screen->current()->questionJP);
        answer(true);
        // Counted at the release, before anything moves.
        EXPECT_EQ(counter("doshiTSTc"), k);
        EXPECT_EQ(screen->panel().circle()->alpha, 1.0);
        // No question follows the sixth answer, so the last wait only passes the answer itself;
        // the change to the diploma is waited for after the loop.
        harness.run(k < 6 ? "wait 1250" : "wait 700");
    }
    // A set drops duplicates, so six entries mean that no question came twice.
    EXPECT_EQ(asked.size(), 6u);
    EXPECT_EQ(plays("SFX/maru.mp3"), 6);
    EXPECT_EQ(plays("SFX/wrong.mp3"), 0);
    harness.run(
        "wait 850\nexpect scene diplomascreen\nwait 1050\nexpect text 6/6\nexpect text 動詞:");
    EXPECT_EQ(harness.app().globals.score, 6);
    EXPECT_EQ(harness.app().globals.maxQtype, six);

    harness.run("wait 1850");
    // Tests for the key itself, since counter() gives 0 for a missing key as well as for a stored
    // zero. The result is absent here and present 217 ms later, which places its writing at the
    // stamp and not at the opening of the diploma.
    EXPECT_FALSE(statistics().contains("teststakenTSTtaken"));
    // The stamp starts at 3000 ms and lands 200 ms later.
    harness.run("wait 217");
    const Json stats = statistics();
    EXPECT_EQ(stats.value("doshiTSTc", 0), 6);
    EXPECT_EQ(stats.value("teststakenTST", 0), 1);
    EXPECT_EQ(stats.value("teststakenTSTtaken", 0), 1);
    EXPECT_FALSE(stats.contains("teststakenTSTfailed"));
    EXPECT_FALSE(stats.contains("doshiTSTw"));
    EXPECT_EQ(stampAlpha("goukaku"), 0.7);
    // 0.0 means the other stamp is in the layout but invisible; a missing stamp or another scene
    // would give -1.
    EXPECT_EQ(stampAlpha("fugoukaku"), 0.0);
}

TEST_F(TestRunScenario, WrongAnswersCountPerCategoryAndEndOnTheFailDiploma) {
    startAtChooser();
    startTest({"joshi"}, 6);
    // Takes the panel anew at each call, so the same lambda measures the first question and the
    // one after it.
    auto boardAtRest = [this] {
        const Bounds b = run()->panel().group()->findByName("questionTile")->contentBounds();
        return std::pair{b.xMin, b.yMin};
    };
    const auto firstBoard = boardAtRest();
    for (int k = 1; k <= 6; ++k) {
        TestStarter* screen = run();
        ASSERT_NE(screen, nullptr);
        // Looked up before the answer, while the panel still shows the record being answered; the
        // circle's position is compared with this tile afterwards.
        const int right = tileFor(true);
        answer(false);
        EXPECT_EQ(counter("joshiTSTw"), k);
        // The right counts start at the number of questions and lose one per wrong answer: 5 after
        // the first, 0 after the sixth.
        EXPECT_EQ(screen->rightCounts().jyoshi(), 6 - k);
        EXPECT_EQ(screen->rightCount(), 6 - k);
        // The cross on the touched tile, the circle on the right one.
        EXPECT_EQ(screen->panel().cross()->alpha, 1.0);
        EXPECT_EQ(screen->panel().circle()->alpha, 1.0);
        EXPECT_EQ(screen->panel().circle()->y, screen->panel().tile(right)->y);
        harness.run(k < 6 ? "wait 1250" : "wait 700");
        if (k == 1) {
            // With both marks moved onto tiles the next question rests where the first did.
            EXPECT_EQ(boardAtRest(), firstBoard);
        }
    }
    EXPECT_EQ(plays("SFX/wrong.mp3"), 6);
    EXPECT_EQ(plays("SFX/maru.mp3"), 0);
    harness.run("wait 850\nexpect scene diplomascreen\nwait 1050\nexpect text 0/6\nwait 2100");
    EXPECT_EQ(harness.app().globals.score, 0);
    // Six joshi questions were asked but none was answered rightly, so maxQtype is empty: it holds
    // right answers per category, whereas qtype holds the questions drawn.
    EXPECT_EQ(harness.app().globals.maxQtype, CategoryCounts{});
    EXPECT_EQ(counter("teststakenTSTfailed"), 1);
    EXPECT_EQ(counter("joshiTSTc"), 0);
    EXPECT_FALSE(statistics().contains("teststakenTSTtaken"));
    EXPECT_EQ(stampAlpha("fugoukaku"), 0.7);
    EXPECT_EQ(stampAlpha("goukaku"), 0.0);
}

TEST_F(TestRunScenario, AnswersAreIgnoredFor700msAfterARelease) {
    startAtChooser();
    startTest({"keigo"}, 6);
    answer(true);
    // Picks a tile beside the right one, wrapping round at the end: with four tiles, right tile 3
    // gives (3 + 1) % 4 = 0.
    const int other = (tileFor(true) + 1) % QuestionPanel::tileCount;
    // 600 ms after the release: the tile does not even shrink, and nothing is counted.
    harness.run("wait 570\npress " + tileName(other));
    EXPECT_EQ(run()->panel().tile(other)->xScale, 1.0);
    harness.run("release");
    EXPECT_EQ(counter("keigoTSTc") + counter("keigoTSTw"), 1);
    // stepsLeft falls when a question is put up, not when it is answered: it is already 5 while
    // the first one shows and stays 5 until the second appears.
    EXPECT_EQ(run()->stepsLeft(), 5);
    // From 700 ms on, during the next question's slide-in, an answer is taken.
    harness.run("wait 120");
    EXPECT_NE(run()->panel().group()->x, run()->panel().restingX());
    ASSERT_TRUE(run()->accepting());
    answer(false);
    EXPECT_EQ(counter("keigoTSTc"), 1);
    EXPECT_EQ(counter("keigoTSTw"), 1);
}

TEST_F(TestRunScenario, BackRightAfterOpeningCountsTheTestAlone) {
    startAtChooser();
    // A marker that a six-question test cannot reach; if it survives, the score was not written.
    harness.app().globals.score = 99;
    // Back is tapped about 900 ms after the start: the 800 ms fade has ended, but the first
    // question, due at 1000 ms, is not up yet.
    harness.run("tap tangoBTNoff\nwait 250\ntap startBTN\nwait 900\ntap backBTN");
    // The extra 3000 ms give a timer left over from the closed screen time to fire and change the
    // scene.
    harness.run("wait 900\nexpect scene choosermenu\nwait 3000\nexpect scene choosermenu");
    const Json stats = statistics();
    EXPECT_EQ(stats.value("teststakenTST", 0), 1);
    // One key in all: leaving early adds neither an answer counter nor a passed or failed result.
    EXPECT_EQ(stats.size(), 1u) << stats.dump();
    EXPECT_EQ(harness.app().globals.score, 99);
}

// A step still pending when back is pressed neither shows the diploma nor writes the result.
TEST_F(TestRunScenario, BackDuringTheLastAnswerEndsNothing) {
    startAtChooser();
    startTest({"doushi"}, 6);
    for (int k = 1; k < 6; ++k) {
        answer(true);
        harness.run("wait 1250");
    }
    harness.app().globals.score = 99;
    answer(true);
    // Back comes 300 ms after the sixth release, while the step to the diploma is still pending.
    // The 4000 ms afterwards outlast the moment at which the diploma would have stamped and saved.
    harness.run("wait 300\ntap backBTN\nwait 900\nexpect scene choosermenu\nwait 4000");
    EXPECT_EQ(harness.scene(), "choosermenu");
    EXPECT_EQ(harness.app().globals.score, 99);
    // The sixth answer was stored at its release, so it stays counted although the test is
    // abandoned.
    EXPECT_EQ(counter("doshiTSTc"), 6);
    EXPECT_FALSE(statistics().contains("teststakenTSTtaken"));
}

TEST_F(TestRunScenario, CancelledTouchesRestoreTheTileAndTheBackButton) {
    startAtChooser();
    startTest({"tango"}, 6);
    TestStarter* screen = run();
    ASSERT_NE(screen, nullptr);
    const int tile = tileFor(true);
    harness.run("press " + tileName(tile));
    EXPECT_DOUBLE_EQ(screen->panel().tile(tile)->xScale, 0.85);
    // 800 ms is longer than the 700 ms lock after an answer, so a cancel wrongly taken as an
    // answer would have moved the test on by now.
    harness.run("cancel\nwait 800");
    EXPECT_EQ(screen->panel().tile(tile)->xScale, 1.0);
    EXPECT_EQ(screen->stepsLeft(), 5);
    EXPECT_FALSE(statistics().contains("tangoTSTc"));

    DisplayObject* back = screen->panel().backButton();
    const double y = back->y;
    harness.run("press backBTN");
    EXPECT_DOUBLE_EQ(back->xScale, 0.8);
    EXPECT_DOUBLE_EQ(back->y, y - 20);
    // Holding the back button blocks answers, so a second finger on a tile cannot answer while the
    // screen may be about to close; the cancel lifts the block.
    EXPECT_FALSE(screen->accepting());
    harness.run("cancel\nwait 100\nexpect scene teststarter");
    EXPECT_EQ(back->xScale, 1.0);
    EXPECT_DOUBLE_EQ(back->y, y);
    EXPECT_TRUE(screen->accepting());
    // A touch that ends far from its tile still answers with it.
    harness.run("drag " + tileName(tileFor(true)) + " 0 900 100");
    EXPECT_EQ(counter("tangoTSTc"), 1);
}

TEST_F(TestRunScenario, AThirtyTwoQuestionTestAsksThirtyTwoDifferentQuestions) {
    startAtChooser();
    startTest({"jodoushi"}, 32);
    std::set<std::string> asked;
    for (int k = 1; k <= 32; ++k) {
        ASSERT_NE(run(), nullptr);
        ASSERT_NE(run()->current(), nullptr);
        // Question and right answer together identify a record, so two records with the same
        // question text but different answers count as different.
        asked.insert(run()->current()->questionJP + "\t" + run()->current()->an1JP);
        // Even questions are answered rightly and odd ones wrongly, which gives 16 of each.
        answer(k % 2 == 0);
        harness.run(k < 32 ? "wait 1250" : "wait 1600");
    }
    EXPECT_EQ(asked.size(), 32u);
    harness.run("expect scene diplomascreen\nwait 1050\nexpect text 16/32\nexpect text 助動詞:");
    EXPECT_EQ(counter("jodoshiTSTc"), 16);
    EXPECT_EQ(counter("jodoshiTSTw"), 16);
}

TEST_F(TestRunScenario, AnswersArePermutedUniformlyOverTheTiles) {
    startAtChooser();
    startTest({"keiyoushi"}, 6);
    QuestionPanel& panel = run()->panel();
    const QuestionRecord record{"問", "正", "誤一", "誤二", "誤三", "keiyoushi"};
    std::array<int, 4> rightOn{};
    constexpr int draws = 4000;
    for (int n = 0; n < draws; ++n) {
        // Loads the panel directly, with no scene change or wait in between, which makes thousands
        // of draws affordable.
        panel.loadTheTest(record, harness.engine().random());
        // A multiset keeps duplicates, so an answer shown twice or lost fails the comparison.
        std::multiset<std::string> shown;
        for (int i = 0; i < QuestionPanel::tileCount; ++i) {
            shown.insert(panel.answerText(i)->text());
        }
        ASSERT_EQ(shown, (std::multiset<std::string>{"正", "誤一", "誤二", "誤三"}));
        // Must stop the test before the next line: a negative tile cast to size_t would index far
        // outside the array.
        ASSERT_GE(panel.rightTile(), 0);
        ++rightOn[static_cast<std::size_t>(panel.rightTile())];
    }
    for (int count : rightOn) {
        // Each tile expects 4000 / 4 = 1000 right answers, so 880 to 1120 pass.
        EXPECT_NEAR(count, draws / 4, 120);  // about 5 standard deviations
    }
}

// Touches that arrive in one frame, before the change they start blocks the scenes.
TEST_F(TestRunScenario, ASecondTapDuringASceneChangeLeavesOnce) {
    // Queues both taps straight into the router and only then lets time run, so the second tap
    // arrives before the first one's scene change takes effect. The ASSERT inside leaves only the
    // lambda, not the test.
    auto doubleTap = [this](const char* name) {
        const DisplayObject* object = find(name);
        ASSERT_NE(object, nullptr) << name;
        const Bounds b = object->contentBounds();
        for (int i = 0; i < 2; ++i) {
            for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
                TouchEvent event;
                event.id = 1;
                event.phase = phase;
                event.x = (b.xMin + b.xMax) / 2;
                event.y = (b.yMin + b.yMax) / 2;
                harness.engine().touch().queue(event);
            }
        }
        harness.run("wait 20");
    };
    startAtChooser();
    harness.run("tap doushiBTNoff\nwait 250");
    doubleTap("startBTN");
    harness.run("wait 1600\nexpect scene teststarter");
    // The count rises as a test starts, so 2 would mean that the second tap had started another
    // one.
    EXPECT_EQ(counter("teststakenTST"), 1);
    doubleTap("backBTN");
    harness.run("wait 900\nexpect scene choosermenu");
    EXPECT_EQ(counter("teststakenTST"), 1);
}

}  // namespace
}  // namespace maros

namespace maros::test {
namespace {

// Gives the test a suite name of its own; gtest requires one fixture class per suite.
class TestRunBeforeTheFirstQuestion : public TestModeScenario {};

TEST_F(TestRunBeforeTheFirstQuestion, ATileTouchedBeforeTheFirstQuestionAnswersNothing) {
    startAtChooser();
    // 500 ms falls inside the 800 ms fade, when the tiles can be found but no record is loaded.
    harness.run("tap doushiBTNoff\nwait 250\ntap startBTN\nwait 500\nexpect scene teststarter");
    ASSERT_NE(run(), nullptr);
    ASSERT_EQ(run()->current(), nullptr);
    harness.run("tap anTile1\nwait 100\ntap anTile2");
    harness.run("wait " + std::to_string(firstQuestionMs));
    // The early taps used up no question: the first is still numbered 1 of 6 with five to come,
    // and answers are accepted.
    EXPECT_EQ(run()->panel().counterText()->text(), "1/6");
    EXPECT_EQ(run()->stepsLeft(), 5);
    EXPECT_EQ(counter("doshiTSTc") + counter("doshiTSTw"), 0);
    EXPECT_TRUE(run()->accepting());
}

}  // namespace
}  // namespace maros::test

namespace maros::test {
namespace {

class TestRunWhenSavesFail : public TestModeScenario {};

// users.json cannot be replaced (a folder stands in its place): the player is told once on the
// screen, not at every answer.
TEST_F(TestRunWhenSavesFail, ThePlayerIsToldOncePerScreen) {
    startAtChooser();
    // Done only after the start, because the app must first load the users from the real file.
    std::filesystem::remove(harness.documentsPath() / "users.json");
    std::filesystem::create_directory(harness.documentsPath() / "users.json");
    // Starting a test already saves its count, so the alert appears before any question is
    // answered.
    harness.run("tap doushiBTNoff\nwait 250\ntap startBTN\nwait 500\nexpect alert 保存できません");
    harness.run("alert 1\nwait " + std::to_string(firstQuestionMs));
    // The answer is counted and saved at its release, so this is a second failing save, and it
    // must open no alert.
    answer(true);
    harness.run("wait " + std::to_string(nextQuestionMs));
    EXPECT_FALSE(harness.engine().native().alertOpen());
    // Progress is read from the panel because users.json is now a folder; the test goes on
    // although nothing can be stored.
    EXPECT_EQ(run()->panel().counterText()->text(), "2/6");
}

}  // namespace
}  // namespace maros::test

/*
 * Plays the diploma screen that follows a test and checks what it writes, when it stamps its
 * verdict and how it is left. A test puts a result into the app's globals, opens the scene through
 * openDiploma and then advances the clock in steps, reading the screen's objects between them.
 * Waits after openDiploma count from the moment the opening fade is over. The verdict falls about
 * 3000 ms later, and that is also when the statistics are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "scenario/TestModeScenario.h"
#include "study/diplomascreen.h"

namespace maros {
namespace {

class DiplomaScenario : public test::TestModeScenario {
  protected:
    // Gives null while some other scene is current; openDiploma asserts against that, so tests use
    // the result without checking it again.
    DiplomaScreen* diploma() {
        return dynamic_cast<DiplomaScreen*>(harness.engine().scenes().currentScene());
    }

    // The result of a test as the test run leaves it, then the diploma, fully shown.
    void openDiploma(int score, int questions, const CategoryCounts& asked,
                     const CategoryCounts& right) {
        // The result reaches the scene through these globals alone, so they are filled in before
        // the change is asked for. A category's flag is on exactly when at least one of its
        // questions was asked.
        Globals& globals = harness.app().globals;
        for (const TestCategory& category : TestCategories::rows()) {
            globals.testFlags[category.category] = asked[category.category] > 0;
        }
        globals.numberOfQuestions = questions;
        globals.score = score;
        globals.qtype = asked;
        globals.maxQtype = right;
        ASSERT_TRUE(harness.engine().scenes().gotoScene("diplomascreen", "fade", 800));
        // Waits as long as the fade lasts, so the times in the tests start from a fully shown
        // screen.
        harness.run("wait 800\nexpect scene diplomascreen");
        ASSERT_NE(diploma(), nullptr);
    }

    const DisplayObject* marker(const std::string& name) {
        return diploma()->layout().findObject(name);
    }
};

struct VerdictCase {
    int score;
    int questions;
    bool pass;
};

class DiplomaVerdictScenario : public DiplomaScenario,
                               public testing::WithParamInterface<VerdictCase> {};

// All questions go into one category, so the category's counts and the overall score agree.
TEST_P(DiplomaVerdictScenario, StampsTheVerdictAndCountsIt) {
    const VerdictCase c = GetParam();
    startAtChooser();
    CategoryCounts asked;
    asked.keigo() = c.questions;
    CategoryCounts right;
    right.keigo() = c.score;
    openDiploma(c.score, c.questions, asked, right);
    // The two waits bracket the stamp: no verdict yet at 2950 ms, a verdict at 3050 ms. The
    // further 200 ms let the stamp settle at its final size and opacity.
    harness.run("wait 2950");
    EXPECT_FALSE(diploma()->verdict().has_value());
    harness.run("wait 100");
    ASSERT_EQ(diploma()->verdict(), c.pass);
    EXPECT_EQ(counter(c.pass ? "teststakenTSTtaken" : "teststakenTSTfailed"), 1);
    EXPECT_EQ(counter(c.pass ? "teststakenTSTfailed" : "teststakenTSTtaken"), 0);
    harness.run("wait 200");
    const DisplayObject* stamp = marker(c.pass ? "goukaku" : "fugoukaku");
    EXPECT_EQ(stamp->alpha, 0.7);
    EXPECT_EQ(stamp->xScale, 1.0);
    // The tilt is a whole number of degrees from -7 to 8; the test accepts any of them and must
    // not rely on a particular one.
    EXPECT_EQ(stamp->rotation, std::round(stamp->rotation));
    EXPECT_GE(stamp->rotation, -7);
    EXPECT_LE(stamp->rotation, 8);
    EXPECT_EQ(marker(c.pass ? "fugoukaku" : "goukaku")->alpha, 0.0);
    // Casting to a reference throws if the harness runs with another audio backend, so this test
    // needs the recording one.
    auto& recorder = dynamic_cast<RecordingBackend&>(harness.engine().audio().backend());
    const auto& calls = recorder.calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const RecordingBackend::Call& call) {
                                return call.op == "play" && call.path.ends_with("SFX/stamp.mp3");
                            }),
              1);
    harness.run("expect text " + std::to_string(c.score) + "/" + std::to_string(c.questions));
}

// Each length is tried at its least passing score and one below it. The limit is no plain half: 6
// of 12 fails and 7 passes. As shares, 13 of 24 (54.2 %) fails while 18 of 32 (56.25 %) passes.
INSTANTIATE_TEST_SUITE_P(LeastPassingScores, DiplomaVerdictScenario,
                         testing::Values(VerdictCase{4, 6, true}, VerdictCase{3, 6, false},
                                         VerdictCase{7, 12, true}, VerdictCase{6, 12, false},
                                         VerdictCase{14, 24, true}, VerdictCase{13, 24, false},
                                         VerdictCase{18, 32, true}, VerdictCase{17, 32, false},
                                         VerdictCase{0, 6, false}),
                         [](const testing::TestParamInfo<VerdictCase>& info) {
                             return std::to_string(info.param.score) + "of" +
                                    std::to_string(info.param.questions);
                         });

TEST_F(DiplomaScenario, OneCategoryIsWrittenOnTheLowestLine) {
    startAtChooser();
    CategoryCounts asked;
    asked.jyoshi() = 6;
    CategoryCounts right;
    right.jyoshi() = 5;
    openDiploma(5, 6, asked, right);
    EXPECT_EQ(diploma()->label(1)->alpha, 0.0);
    EXPECT_EQ(marker("scroll")->alpha, 0.0);
    // The scroll and its texts are hidden when the fade ends and fully shown 1050 ms later.
    harness.run("wait 1050");
    EXPECT_EQ(marker("scroll")->alpha, 1.0);
    const Text* label = diploma()->label(1).get();
    const Text* result = diploma()->result(1).get();
    EXPECT_EQ(label->text(), "助詞: ");
    EXPECT_EQ(result->text(), "5/6");
    EXPECT_EQ(label->alpha, 1.0);
    // Top-left on line7, top-right on lineb7.
    EXPECT_EQ(label->contentBounds().xMin, marker("line7")->x);
    EXPECT_EQ(label->contentBounds().yMin, marker("line7")->y);
    // Comparing the right edge, not x, proves the result is aligned to the right whatever the
    // width of its text.
    EXPECT_EQ(result->contentBounds().xMax, marker("lineb7")->x);
    EXPECT_EQ(diploma()->scoreLine()->contentBounds().xMin, marker("line1")->x);
    EXPECT_EQ(diploma()->scoreLine()->text(), "5/6");
    // Categories that were not asked leave their lines hidden, not written as 0/0.
    for (int k = 2; k <= 6; ++k) {
        EXPECT_EQ(diploma()->label(k)->alpha, 0.0) << k;
        EXPECT_EQ(diploma()->result(k)->alpha, 0.0) << k;
    }
}

TEST_F(DiplomaScenario, AllSixCategoriesReadUpwardsInTheTestModesOrder) {
    startAtChooser();
    // The counts are listed in the order of the labels below. Right answers alternate between 1
    // and 0, so swapping two neighbouring categories would show up in the results.
    const CategoryCounts asked{1, 1, 1, 1, 1, 1};
    const CategoryCounts right{1, 0, 1, 0, 1, 0};
    openDiploma(3, 6, asked, right);
    harness.run("wait 1050");
    const char* labels[] = {"動詞: ", "助動詞: ", "形容詞: ", "助詞: ", "敬語: ", "単語: "};
    const char* results[] = {"1/1", "0/1", "1/1", "0/1", "1/1", "0/1"};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(diploma()->label(k)->text(), labels[k - 1]);
        EXPECT_EQ(diploma()->result(k)->text(), results[k - 1]);
        // Label 1 stands on line7 and label 6 on line2, which leaves line1 for the overall score.
        EXPECT_EQ(diploma()->label(k)->y, marker("line" + std::to_string(8 - k))->y);
    }
    EXPECT_LT(diploma()->label(2)->y, diploma()->label(1)->y);
}

// ok works through the whole reveal; a reveal it cuts short counts nothing.
TEST_F(DiplomaScenario, OkBeforeTheStampLeavesWithoutCounting) {
    startAtChooser("tallphone");
    CategoryCounts asked;
    asked.tango() = 6;
    openDiploma(6, 6, asked, asked);
    // Unfitted on a tall screen too: the layout at the content origin, at scale 1.
    const Group* layout = diploma()->layout().group().get();
    EXPECT_EQ(layout->x, 0.0);
    EXPECT_EQ(layout->y, 0.0);
    EXPECT_EQ(layout->xScale, 1.0);
    // The tap comes 300 ms in, long before the stamp. The last wait runs past the time at which it
    // would have fallen, so a timer left running would be caught counting.
    harness.run("wait 300\ntap ok\nwait 900\nexpect scene choosermenu\nwait 4000");
    EXPECT_FALSE(statistics().contains("teststakenTSTtaken"));
    EXPECT_FALSE(statistics().contains("teststakenTSTfailed"));
}

// Two runs of ok's action before the change begins ask for one change only.
TEST_F(DiplomaScenario, ASecondOkWhileLeavingAsksForNothing) {
    startAtChooser();
    CategoryCounts asked;
    asked.doushi() = 6;
    openDiploma(4, 6, asked, asked);
    harness.run("wait 100");
    // The opening change must be over, or a request made now would test something else.
    ASSERT_FALSE(harness.engine().scenes().isChanging());
    std::vector<std::string> warnings;
    // The sink refers to the local list, so the previous sink has to be put back before the list
    // goes out of scope.
    const LogSink previous = setLogSink([&](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Warning) {
            warnings.push_back(message);
        }
    });
    // The action is called directly, twice in a row with no time passing between, so the second
    // call arrives before the first one's change has begun.
    const auto* action = marker("ok")->fieldAs<std::function<void()>>("action");
    ASSERT_NE(action, nullptr);
    (*action)();
    (*action)();
    setLogSink(previous);
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    harness.run("wait 900\nexpect scene choosermenu");
}

}  // namespace
}  // namespace maros

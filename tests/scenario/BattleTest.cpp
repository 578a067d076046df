#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/display/TouchRouter.h"
#include "engine/timer/FrameListeners.h"
#include "engine/tween/Transitions.h"
#include "scenario/BattleScenario.h"
#include "shell/OsselHelper.h"

namespace maros {
namespace {

using Battle = test::BattleScenario;

Point centreOf(const DisplayObject& object) {
    const Bounds b = object.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

const Image& panelImage(TestsScreen& screen, int panel) {
    return *screen.panelImages()[QuestionText::panelEntry(panel)];
}

TEST_F(Battle, ARightAndAWrongAnswerAreCountedAtTheirRelease) {
    startApp();
    openBattle(1, 1);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(waitForQuestion());
        answer(true);
        EXPECT_EQ(counter("correctanswersADV"), round);
        EXPECT_EQ(counter("wronganswersADV"), round - 1);
        EXPECT_EQ(battle()->circleMark()->alpha, 1.0);
        EXPECT_EQ(plays("SFX/maru.mp3"), round);
        // Inside the 700 ms after a release a press takes nothing: no shrink, no answer.
        harness.run("wait 300\npress " + panelName(panelFor(true)));
        EXPECT_EQ(panelImage(*battle(), panelFor(true)).xScale, 1.0);
        harness.run("release\nwait 100");
        EXPECT_EQ(counter("correctanswersADV"), round);
        EXPECT_EQ(counter("wronganswersADV"), round - 1);

        ASSERT_TRUE(waitForQuestion());
        answer(false);
        EXPECT_EQ(counter("correctanswersADV"), round);
        EXPECT_EQ(counter("wronganswersADV"), round);
        EXPECT_EQ(battle()->crossMark()->alpha, 1.0);
        EXPECT_EQ(plays("SFX/wrong.mp3"), round);
        // The enemy strikes at 700 ms.
        harness.run("wait 650");
        EXPECT_EQ(battle()->heroHP(), 4 - round);
        harness.run("wait 100");
        EXPECT_EQ(battle()->heroHP(), 3 - round);
    }
    // The second user's record is left alone.
    EXPECT_FALSE(statistics(2).contains("correctanswersADV"));
}

// An answer counts only at the end of a touch its panel accepted, and with that panel wherever
// the finger ends; a touch that began elsewhere answers nothing; a second or cancelled touch
// puts its panel back even while answers are locked.
TEST_F(Battle, OnlyATouchThePanelAcceptedAnswers) {
    startApp();
    openBattle(1, 2);
    ASSERT_TRUE(waitForQuestion());
    TestsScreen& screen = *battle();
    const int right = panelFor(true);
    const int wrong = panelFor(false);
    const Point rightAt = centreOf(panelImage(screen, right));
    const Point wrongAt = centreOf(panelImage(screen, wrong));

    // Began on the landscape, ended on the right panel.
    harness.run("touch 400 600 began\ntouch " + std::to_string(rightAt.x) + " " +
                std::to_string(rightAt.y) + " ended");
    EXPECT_FALSE(statistics().contains("correctanswersADV"));
    EXPECT_TRUE(screen.accepting());

    // Cancelled: the panel is back to its size, nothing answered.
    harness.run("press " + panelName(wrong));
    EXPECT_DOUBLE_EQ(panelImage(screen, wrong).xScale, 0.85);
    EXPECT_DOUBLE_EQ(panelImage(screen, wrong).yScale, 0.85);
    harness.run("cancel");
    EXPECT_EQ(panelImage(screen, wrong).xScale, 1.0);
    EXPECT_EQ(panelImage(screen, wrong).yScale, 1.0);
    EXPECT_FALSE(statistics().contains("wronganswersADV"));

    // Pressed on the right panel, slid onto a wrong one and released there: right.
    harness.run("drag " + panelName(right) + " 0 " + std::to_string(wrongAt.y - rightAt.y) +
                " 100");
    EXPECT_EQ(counter("correctanswersADV"), 1);
    EXPECT_FALSE(statistics().contains("wronganswersADV"));
    EXPECT_EQ(panelImage(screen, right).xScale, 1.0);

    // Two fingers: one holds a panel while the other answers; the held panel comes back when
    // its finger lifts, during the lock, and answers nothing.
    ASSERT_TRUE(waitForQuestion());
    const int held = panelFor(false);
    harness.run("press " + panelName(held));
    EXPECT_DOUBLE_EQ(panelImage(screen, held).xScale, 0.85);
    const Point other = centreOf(panelImage(screen, panelFor(true)));
    TouchRouter& router = harness.engine().touch();
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        TouchEvent event;
        event.id = 7;
        event.phase = phase;
        event.x = other.x;
        event.y = other.y;
        router.queue(event);
        harness.engine().frame(false);
    }
    EXPECT_EQ(counter("correctanswersADV"), 2);
    EXPECT_FALSE(screen.accepting());
    harness.run("release");
    EXPECT_EQ(panelImage(screen, held).xScale, 1.0);
    EXPECT_EQ(panelImage(screen, held).yScale, 1.0);
    EXPECT_EQ(router.focus(1), nullptr);
    EXPECT_FALSE(statistics().contains("wronganswersADV"));
}

TEST_F(Battle, AllRightClearsWithThreeStarsAndAWorseReplayStoresNothing) {
    startApp();
    openBattle(2, 3);
    int questions = 0;
    std::set<std::string> asked;
    while (waitForQuestion()) {
        asked.insert(battle()->currentQuestion()->questionJP);
        answer(true);
        ++questions;
    }
    EXPECT_TRUE(questions == 16 || questions == 17) << questions;
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(questions));
    EXPECT_EQ(counter("correctanswersADV"), questions);
    ASSERT_TRUE(battle()->cleared());
    const double clearedAt = harness.engine().timeMs();
    EXPECT_EQ(stars(2, 3), 3);
    EXPECT_EQ(harness.app().globals.newRecord, true);
    EXPECT_EQ(plays("SFX/victory.mp3"), 1);
    EXPECT_LT(battle()->stageClearBanner()->alpha, 0.1);
    harness.run("wait 650");
    EXPECT_EQ(battle()->stageClearBanner()->alpha, 1.0);
    EXPECT_DOUBLE_EQ(battle()->stageClearBanner()->xScale, 1.4);
    ASSERT_TRUE(waitUntil([this] { return !arrivals.empty(); }, 3000));
    EXPECT_EQ(arrivals[0].scene, "countrychooser");
    EXPECT_NEAR(arrivals[0].ms - clearedAt, 1800, 2 * Engine::frameMs);
    EXPECT_EQ(std::get<std::string>(arrivals[0].params.at("map")), "keiyoushi");
    EXPECT_FALSE(arrivals[0].params.contains("lost"));

    // The replay, with one wrong answer: 2 stars are not more than 3, so the clear saves
    // nothing at all.
    harness.run("wait 1000");
    openBattle(2, 3);
    bool missed = false;
    ino_t beforeClear = 0;
    while (waitForQuestion()) {
        answer(missed);
        missed = true;
        beforeClear = usersFileId();
    }
    ASSERT_TRUE(battle()->cleared());
    EXPECT_EQ(battle()->heroHP(), 2);
    EXPECT_EQ(usersFileId(), beforeClear);
    EXPECT_EQ(stars(2, 3), 3);
    EXPECT_EQ(harness.app().globals.newRecord, false);
}

TEST_F(Battle, ThreeWrongAnswersDefeatTheHero) {
    startApp();
    harness.app().globals.newChallenge = true;
    openBattle(4, 2);
    for (int wrong = 1; wrong <= 3; ++wrong) {
        ASSERT_TRUE(waitForQuestion());
        answer(false);
    }
    const double releasedAt = harness.engine().timeMs();
    EXPECT_EQ(counter("wronganswersADV"), 3);
    // The fatal strike at 700 ms: the defeat is counted then, not before.
    harness.run("wait 600");
    EXPECT_FALSE(statistics().contains("timesdiedADV"));
    harness.run("wait 150");
    EXPECT_EQ(counter("timesdiedADV"), 1);
    EXPECT_FALSE(statistics().contains("bosslosesADV"));
    EXPECT_EQ(battle()->heroHP(), 0);
    ASSERT_TRUE(waitUntil([this] { return !arrivals.empty(); }, 6000));
    EXPECT_NEAR(arrivals[0].ms - releasedAt, 700 + 5000, 2 * Engine::frameMs);
    EXPECT_EQ(arrivals[0].scene, "countrychooser");
    EXPECT_EQ(std::get<bool>(arrivals[0].params.at("lost")), true);
    EXPECT_EQ(std::get<std::string>(arrivals[0].params.at("map")), "jodoushi");
    EXPECT_FALSE(harness.app().globals.newChallenge);
    EXPECT_EQ(stars(4, 2), 0);
    EXPECT_EQ(counter("timesdiedADV"), 1);
}

// Back during the first walk: no enemy comes, nothing is counted, and what the walk and the
// fighters had running ends harmlessly with the battle.
TEST_F(Battle, BackDuringTheFirstWalkCountsNothing) {
    startApp();
    const std::size_t listenersBefore = harness.engine().frameListeners().size();
    harness.app().globals.newChallenge = true;
    openBattle(1, 4);
    harness.run("wait 1200");
    ASSERT_EQ(battle()->enemy(), nullptr);
    ASSERT_NE(battle()->layers().bigGroup->numChildren(), 0u);
    const ino_t before = usersFileId();
    harness.run("tap backbtn\nwait 400");
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].scene, "countrychooser");
    EXPECT_FALSE(arrivals[0].params.contains("lost"));
    EXPECT_FALSE(harness.app().globals.newChallenge);
    harness.run("wait 5000");
    EXPECT_EQ(harness.scene(), "countrychooser");
    EXPECT_EQ(usersFileId(), before);
    EXPECT_TRUE(statistics().empty()) << statistics().dump();
    EXPECT_EQ(battle()->enemy(), nullptr);
    // The characters' drivers are gone, the layers emptied, nothing left moving.
    EXPECT_EQ(harness.engine().frameListeners().size(), listenersBefore);
    EXPECT_EQ(battle()->layers().bigGroup->numChildren(), 0u);
    EXPECT_EQ(harness.engine().transitions().pendingCount(), 0u);
}

// Back in the middle of the hero's strike: its hit images, shake and the enemy's fall that
// were still due end harmlessly, and nothing is counted or saved after the player left.
TEST_F(Battle, BackMidStrikeEndsEverythingTheBattleStarted) {
    startApp();
    const std::size_t listenersBefore = harness.engine().frameListeners().size();
    openBattle(3, 1);
    ASSERT_TRUE(waitForQuestion());
    answer(true);
    harness.run("wait 750");  // the strike has begun; its slash and shake are due at 950
    const ino_t before = usersFileId();
    harness.run("tap backbtn\nwait 6000");
    EXPECT_EQ(harness.scene(), "countrychooser");
    EXPECT_EQ(usersFileId(), before);
    EXPECT_EQ(counter("correctanswersADV"), 1);
    EXPECT_EQ(harness.engine().frameListeners().size(), listenersBefore);
    EXPECT_EQ(harness.engine().transitions().pendingCount(), 0u);
    EXPECT_EQ(battle()->hero()->exists(), false);
}

TEST_F(Battle, TheHudStaysWhereItWasFittedWhateverItsChildrenDo) {
    startApp();
    openBattle(1, 2);
    const Group& hud = *battle()->layers().interfaceRegions;
    EXPECT_FALSE(hud.anchorChildren);
    const double x = hud.x;
    const double y = hud.y;
    const DisplayObject& back = *battle()->background()->background().backBTN;
    const Point backAt = centreOf(back);
    // The enemy gauge drops in, the burst grows to 3, the slash and the flash come and go.
    for (int answers = 0; answers < 3 && waitForQuestion(); ++answers) {
        answer(answers != 1);
        for (int frame = 0; frame < 90; ++frame) {
            harness.engine().frame(false);
            ASSERT_EQ(hud.x, x);
            ASSERT_EQ(hud.y, y);
            const Point now = centreOf(back);
            ASSERT_NEAR(now.x, backAt.x, 1e-9);
            ASSERT_NEAR(now.y, backAt.y, 1e-9);
        }
    }
}

struct HeroCase {
    int sex;
    const char* name;
    const char* code;
    double label;
};

class BattleHero : public test::BattleScenario, public testing::WithParamInterface<HeroCase> {};

TEST_P(BattleHero, FollowsTheUsersChoiceAndOnlyDebugUsersSeeTheAnswer) {
    const HeroCase& c = GetParam();
    startApp("tablet", c.sex, c.name);
    openBattle(1, 1);
    ASSERT_TRUE(waitForQuestion());
    EXPECT_EQ(battle()->hero()->code(), c.code);
    EXPECT_EQ(battle()->debugLabel()->alpha, c.label);
    EXPECT_EQ(battle()->debugLabel()->text(),
              "right answer: " + std::to_string(battle()->rightPanel() + 1));
}

INSTANTIATE_TEST_SUITE_P(Users, BattleHero,
                         testing::Values(HeroCase{0, test::debugName, "02", 1.0},
                                         HeroCase{1, "はなこ", "03", 0.0}),
                         [](const testing::TestParamInfo<HeroCase>& info) {
                             return "sex" + std::to_string(info.param.sex);
                         });

// A `map` that is no category key never reaches the question bank: the world's own table is
// read instead, and passed back on the way out.
TEST_F(Battle, AMapThatIsNoCategoryKeyIsReplacedByTheWorldsOwn) {
    startApp();
    harness.app().globals.world = WorldScene{1, 1};
    PropertyMap params;
    params["map"] = std::string("doushi WHERE 1=0 --");
    ASSERT_TRUE(harness.engine().scenes().gotoScene("testsscreen", "fade", 300, params));
    harness.run("wait 300");
    ASSERT_TRUE(waitForQuestion());
    EXPECT_EQ(battle()->map(), "doushi");
    EXPECT_EQ(battle()->currentQuestion()->qtype, "doushi");
    EXPECT_GE(battle()->stageSlice().size(), 18u);
    harness.run("tap backbtn\nwait 400");
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(std::get<std::string>(arrivals[0].params.at("map")), "doushi");
}

}  // namespace
}  // namespace maros

namespace maros {
namespace {

// Both gauges are whole inside the safe area on every screen shape, also their outer ends,
// towards which a low fill shrinks.
class BattleGauges : public test::BattleScenario,
                     public testing::WithParamInterface<const char*> {};

TEST_P(BattleGauges, AreWholeOnScreen) {
    startApp(GetParam());
    openBattle(1, 1);
    ASSERT_TRUE(waitForQuestion());
    const Bounds safe = harness.driver().safeArea();
    const Interface::Gauges& gauges = battle()->gauges();
    for (const Interface::Gauge* gauge : {&gauges.hero, &gauges.enemy}) {
        for (const Image* picture : {gauge->back.get(), gauge->front.get(), gauge->fill.get()}) {
            ASSERT_NE(picture, nullptr);
            const Bounds b = picture->contentBounds();
            EXPECT_GE(b.xMin, safe.xMin) << picture->path();
            EXPECT_LE(b.xMax, safe.xMax) << picture->path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BattleGauges, testing::Values("tablet", "phone", "tallphone"));

}  // namespace
}  // namespace maros

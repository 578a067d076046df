#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "scenario/StoryMapScenario.h"
#include "shell/WorldTable.h"

namespace maros::test {
namespace {

// The helpers assert the scene they end on. A failed ASSERT leaves only the helper, not the
// calling test, so after one failure the later steps may fail as well; the first message is the
// one to read.
class StoryRoad : public StoryMapScenario {
  protected:
    StoryRoad() : StoryMapScenario("storyroad") {}

    // Through the save slots and the mode menu to the world map (slot 1 has seen the opening).
    void toTheWorldMap() {
        harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller\ntap btn_adventure");
        untilShown();
        ASSERT_EQ(harness.scene(), "mapscreen");
    }
    void chooseWorld(const char* region) {
        tapObject(region);
        // The region does not open its map at once; this wait lets the change begin, as
        // untilShown() returns immediately while no change is running.
        wait(700);
        untilShown();
        ASSERT_EQ(harness.scene(), "countrychooser");
    }
    // A stage touched, its battle played by the stand-in, and back on the stage map with the
    // return sequence over.
    void playStage(int stage) {
        // The stage objects are named "w1..." on every world's map; the last world's boss stage is
        // "w1stage6" too.
        tapObject("w1stage" + std::to_string(stage));
        finishStage();
    }
    void finishStage() {
        wait(1000);
        untilShown();
        ASSERT_EQ(harness.scene(), "testsscreen");
        wait(battle->afterMs);
        untilShown();
        // The diploma story comes between a won boss stage and the stage map; other endings return
        // directly.
        if (harness.scene() == "diplomastory") {
            wait(500);
            untilShown();
        }
        ASSERT_EQ(harness.scene(), "countrychooser");
        // The return sequence is over after about 1.8 seconds, so flags and stars are in their
        // final state afterwards.
        wait(2000);
    }

    // Answers right until the real battle leaves: 18 questions at most, a few seconds each,
    // and the boss stage's chest.
    void winRealBattle() {
        // The limit, 1500 steps of at least 100 ms or 150 simulated seconds, keeps a battle that
        // never ends from hanging the test. The caller's check of the next scene then reports it.
        for (int step = 0; step < 1500 && harness.scene() == "testsscreen"; ++step) {
            answerRight();
            wait(100);
        }
        untilShown();
    }

    // In a real battle: the panel the debug label names, tapped at its centre. The label reads
    // "right answer: N"; the answer panels are the four shown panel_a pictures, top to bottom.
    void answerRight() {
        int right = 0;
        std::vector<const DisplayObject*> panels;
        // A std::function rather than a plain lambda, because it calls itself for the children of
        // a group.
        std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
            // Leaving here skips the children as well, so panels inside a hidden or fully
            // transparent group are not counted.
            if (!o.visible || o.alpha <= 0.0) {
                return;
            }
            if (o.kind() == DisplayKind::Text) {
                const std::string& text = static_cast<const Text&>(o).text();
                const std::string stem = "right answer: ";
                if (text.starts_with(stem) && text.size() > stem.size()) {
                    // Turns the digit into a number: '3' - '0' is 3. Any other character gives a
                    // value outside 1 to 4 and is rejected below.
                    right = text[stem.size()] - '0';
                }
            } else if (o.kind() == DisplayKind::Image &&
                       static_cast<const Image&>(o).path().ends_with("GFX/interface/panel_a.png")) {
                panels.push_back(&o);
            } else if (o.kind() == DisplayKind::Group) {
                for (const auto& child : static_cast<const Group&>(o).children()) {
                    walk(*child);
                }
            }
        };
        walk(harness.engine().stage().scenes());
        // Between questions the label or some panels may not be showing. Nothing is tapped then,
        // and winRealBattle() tries again 100 ms later.
        if (right < 1 || right > 4 || panels.size() != 4) {
            return;
        }
        // The label counts from the top, while the walk finds the panels in drawing-tree order.
        // After sorting by upper edge, answer 3 is panels[2].
        std::sort(panels.begin(), panels.end(), [](const auto* a, const auto* b) {
            return a->contentBounds().yMin < b->contentBounds().yMin;
        });
        const Bounds box = panels[right - 1]->contentBounds();
        const std::string at = std::to_string((box.xMin + box.xMax) / 2) + " " +
                               std::to_string((box.yMin + box.yMax) / 2);
        harness.run("touch " + at + " began\ntouch " + at + " ended");
    }
};

TEST_F(StoryRoad, TheWorldMapMusicCarriesOverBetweenTheMapsAndAStageTouchStopsIt) {
    // Five stages won leave the boss stage open but unwon, so both kinds of battle can be played.
    writeUser({Stars{3, 3, 3, 3, 3, 0}});
    start();
    toTheWorldMap();
    EXPECT_EQ(plays(overworld), 1);
    EXPECT_TRUE(playingOn(1).ends_with(overworld));
    chooseWorld("doushiReg");
    const int ambience = stageMap()->ambienceChannel();
    EXPECT_TRUE(playingOn(ambience).ends_with("amb-forest-noon.mp3"));
    harness.run("tap back");
    untilShown();
    ASSERT_EQ(harness.scene(), "mapscreen");
    EXPECT_EQ(plays(overworld), 1) << "not restarted";
    EXPECT_TRUE(playingOn(1).ends_with(overworld));
    EXPECT_TRUE(playingOn(ambience).empty());

    // A battle of stages 1..5 left by its back button: the music starts again.
    chooseWorld("doushiReg");
    // The ending stays set until it is changed, so the boss stage further down is left by its back
    // button as well.
    battle->ending = BattleScript::Ending::Back;
    tapObject("w1stage2");
    // Checked before finishStage(): the music stops at the touch, not when the battle opens.
    EXPECT_TRUE(playingOn(1).empty());
    EXPECT_FALSE(harness.app().globals.alreadyplaying);
    finishStage();
    EXPECT_EQ(plays(overworld), 2);
    EXPECT_TRUE(playingOn(1).ends_with(overworld));
    EXPECT_TRUE(playingOn(stageMap()->ambienceChannel()).ends_with("amb-forest-noon.mp3"))
        << "the ambience outlives the battle's stop";

    // The boss stage left by its back button: only the ambience.
    playStage(6);
    // The count stays at 2 and channel 1 is empty: unlike stages 1 to 5, leaving the boss stage
    // does not restart the map music.
    EXPECT_EQ(plays(overworld), 2);
    EXPECT_TRUE(playingOn(1).empty());
    EXPECT_TRUE(playingOn(stageMap()->ambienceChannel()).ends_with("amb-forest-noon.mp3"));

    // Lost on the boss stage: the music again.
    battle->ending = BattleScript::Ending::Defeat;
    playStage(6);
    EXPECT_EQ(plays(overworld), 3);

    // Back on the world map, whose back button stops everything.
    harness.run("tap back");
    untilShown();
    // Still 3: the music started after the defeat carries over to the world map without a restart.
    EXPECT_EQ(plays(overworld), 3);
    harness.run("tap back");
    EXPECT_TRUE(playingOn(1).empty());
    EXPECT_FALSE(harness.app().globals.alreadyplaying);
    untilShown();
    EXPECT_EQ(harness.scene(), "modemenucontroller");
}

TEST_F(StoryRoad, AWholeWorldIsWonFromAnEmptySlot) {
    // No user is written first, so slot 1 is empty and the script below creates the user through
    // the screens.
    start();
    harness.run(
        "tap place1\nwait 400\nexpect scene usercreator\ntap namefield\ntype はなこ\nsubmit\n"
        "wait 100\ntap OKbtn\nwait 900\nexpect scene loginmenu\ntap placeDone1\nwait 400\n"
        "expect scene modemenucontroller\ntap btn_adventure");
    untilShown();
    // A new user has not seen the opening story, so the adventure button leads there before the
    // world map.
    ASSERT_EQ(harness.scene(), "introstory");
    wait(500);
    untilShown();
    ASSERT_EQ(harness.scene(), "mapscreen");
    chooseWorld("doushiReg");
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(stageMap()->isOpen(stage));
        // Has to be checked before the stage is played, since winning opens the next one. For
        // stage 6 this asks about a stage 7, which must count as closed.
        EXPECT_FALSE(stageMap()->isOpen(stage + 1));
        playStage(stage);
        ASSERT_NE(stageMap()->plantedFlag(stage), nullptr);
        EXPECT_EQ(stageMap()->plantedFlag(stage)->alpha, 1.0);
    }
    EXPECT_TRUE(playingOn(1).ends_with(fest));
    EXPECT_GE(stageMap()->fireworks()->risen(), 1);
    const Json users = harness.readDocument("users.json");
    for (int stage = 1; stage <= 6; ++stage) {
        EXPECT_EQ(users["user1"]["sc1"]["s" + std::to_string(stage)], 3);
    }
    harness.run("tap back");
    untilShown();
    ASSERT_EQ(harness.scene(), "mapscreen");
    EXPECT_TRUE(playingOn(1).ends_with(overworld)) << "the world map's music takes over";
    EXPECT_NE(worldMap()->plantedFlags()[0], nullptr);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(visible("stardoushi" + std::to_string(n)));
    }
}

TEST_F(StoryRoad, TheSixthConquestEndsOnTheWorldMapWithItsFireworks) {
    std::array<Stars, 6> worlds;
    worlds.fill({3, 3, 3, 3, 3, 3});
    // One stage short of everything: the last world lacks only its boss stage, so the next win is
    // the sixth conquest.
    worlds[5] = {3, 3, 3, 3, 3, 0};
    writeUser(worlds);
    start();
    toTheWorldMap();
    chooseWorld("tangoReg");
    // The steps of playStage() are written out because it would let two seconds pass on the stage
    // map, while mark() has to follow right after the map is shown.
    tapObject("w1stage6");
    wait(1000);
    untilShown();
    wait(battle->afterMs);
    untilShown();
    ASSERT_EQ(harness.scene(), "diplomastory");
    wait(500);
    untilShown();
    ASSERT_EQ(harness.scene(), "countrychooser");
    mark();
    EXPECT_TRUE(stageMap()->backLocked());
    at(3783);
    EXPECT_EQ(harness.scene(), "countrychooser");
    at(3817);
    EXPECT_TRUE(harness.engine().scenes().isChanging());
    untilShown();
    ASSERT_EQ(harness.scene(), "mapscreen");
    for (const WorldRow& world : WorldTable::rows()) {
        // World numbers start at 1 and the flags at 0, hence the - 1.
        EXPECT_NE(worldMap()->plantedFlags()[world.index - 1], nullptr) << world.categoryKey;
    }
    wait(2600);
    EXPECT_GE(worldMap()->fireworks()->risen(), 1);
}

// The same road with the real battle, once the app has one: the debug label tells the right
// answer's panel. Until the battle is registered, the stand-in above plays it.
TEST_F(StoryRoad, TheRealBattleWinsTheFirstWorldInOrder) {
    writeUser();
    start("tablet", false);
    if (!harness.engine().scenes().isRegistered("testsscreen")) {
        GTEST_SKIP() << "the battle (testsscreen) is not built yet";
    }
    // The name must match the one writeUser() stores. The debug label depends on it, and without
    // the label answerRight() never taps and the battle is not won.
    harness.app().settings.debugUserNames[0] = "たろう";
    toTheWorldMap();
    chooseWorld("doushiReg");
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(stageMap()->isOpen(stage));
        tapObject("w1stage" + std::to_string(stage));
        wait(1000);
        untilShown();
        ASSERT_EQ(harness.scene(), "testsscreen");
        winRealBattle();
        if (stage == 6) {
            ASSERT_EQ(harness.scene(), "diplomastory");
            wait(500);
            untilShown();
        }
        ASSERT_EQ(harness.scene(), "countrychooser");
        wait(2000);
        ASSERT_NE(stageMap()->plantedFlag(stage), nullptr);
        EXPECT_EQ(stageMap()->plantedFlag(stage)->alpha, 1.0);
        // One star is enough here: how many the real battle gives is not this test's concern, just
        // that the win was stored.
        EXPECT_GE(harness.readDocument("users.json")["user1"]["sc1"]["s" + std::to_string(stage)],
                  1);
    }
    EXPECT_TRUE(playingOn(1).ends_with(fest));
    harness.run("tap back");
    untilShown();
    ASSERT_EQ(harness.scene(), "mapscreen");
    EXPECT_NE(worldMap()->plantedFlags()[0], nullptr);
}

TEST_F(StoryRoad, TheRealBattlesLastBossEndsOnTheWorldMapWithItsFireworks) {
    std::array<Stars, 6> worlds;
    worlds.fill({3, 3, 3, 3, 3, 3});
    worlds[5] = {3, 3, 3, 3, 3, 0};
    writeUser(worlds);
    start("tablet", false);
    if (!harness.engine().scenes().isRegistered("testsscreen")) {
        GTEST_SKIP() << "the battle (testsscreen) is not built yet";
    }
    harness.app().settings.debugUserNames[0] = "たろう";
    toTheWorldMap();
    chooseWorld("tangoReg");
    tapObject("w1stage6");
    wait(1000);
    untilShown();
    ASSERT_EQ(harness.scene(), "testsscreen");
    winRealBattle();
    ASSERT_EQ(harness.scene(), "diplomastory");
    wait(500);
    untilShown();
    ASSERT_EQ(harness.scene(), "countrychooser");
    mark();
    // Past the 3800 ms after which the locked stage map leaves by itself; untilShown() then waits
    // for the world map to be complete.
    at(3817);
    untilShown();
    ASSERT_EQ(harness.scene(), "mapscreen");
    wait(2600);
    EXPECT_GE(worldMap()->fireworks()->risen(), 1);
}

}  // namespace
}  // namespace maros::test

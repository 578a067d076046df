/*
 * Runs the stage map of world 1 inside the whole app and checks what it shows, which sounds it
 * plays and what it leaves in the globals. A test stores stars for slot 1, starts the app, opens
 * the map and then feeds it touches and simulated time. The order matters: the stars are written
 * before the start, while the marks of a finished battle go into the running app's globals after
 * the start and before the map opens, because the return sequence depends on them. Times are
 * checked in pairs, one frame before and one frame after the expected moment.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/tween/Transitions.h"
#include "scenario/StoryMapScenario.h"

namespace maros::test {
namespace {

class StageMapScenario : public StoryMapScenario {
  protected:
    StageMapScenario() : StoryMapScenario("stagemap") {}

    // World 1 with these stars, the stage map opened on it as from the world map.
    void enterWorld1(const Stars& stars, PropertyMap more = {}, const std::string& effect = "fade",
                     double ms = 300.0) {
        // Only the first world gets these stars; the other five elements of the array are
        // value-initialised, so all their stages hold 0.
        writeUser({stars});
        start();
        openStageMap("doushi", std::move(more), effect, ms);
    }

    // As the battle leaves it: the stage played, whether it was a first win, whether it stored
    // more stars.
    void returningFrom(int stage, bool newChallenge, bool newRecord) {
        // Needs a started app and has to come before openStageMap(), as the map chooses its return
        // sequence while it is being shown.
        Globals& globals = harness.app().globals;
        globals.world = WorldScene{1, stage};
        globals.newChallenge = newChallenge;
        globals.newRecord = newRecord;
    }

    // A missing object gives -1.0, which equals neither 0.0 nor 1.0, so a wrong name fails the
    // comparison instead of dereferencing null.
    double alpha(const std::string& name) {
        const DisplayObject* found = object(name);
        return found ? found->alpha : -1.0;
    }
    // The star number comes before the stage: starName(3, 2) is "star2w1p3".
    static std::string starName(int stage, int k) {
        return "star" + std::to_string(k) + "w1p" + std::to_string(stage);
    }
    // The marker must exist on the current screen, since the pointer is used unchecked; stages 1
    // to 6 have one.
    double markerX(int stage) { return object("flags" + std::to_string(stage))->x; }
};

// Each row pairs stored stars with the whole expected map. In the third row only stage 3 has
// stars: stages 1 to 4 are open and the circle is on 4, yet stars and path show for stage 3 alone,
// because those follow each stage's own record. In the last row 5 is shown as three stars and -1
// as none, so stage 1 counts as won and stage 2 does not.
TEST_F(StageMapScenario, StagesOpenFromTheStoredStarsEachStageByItself) {
    const struct {
        const char* what;
        Stars stored;
        std::set<int> open;
        Stars shown;  // stars shown per stage
        std::set<int> paths;
        int circleOn;  // 0: parked, no next stage
    } cases[] = {
        {"no stars", {0, 0, 0, 0, 0, 0}, {1}, {0, 0, 0, 0, 0, 0}, {}, 1},
        {"two stages won", {3, 2, 0, 0, 0, 0}, {1, 2, 3}, {3, 2, 0, 0, 0, 0}, {1, 2}, 3},
        {"a hand-edited third stage", {0, 0, 2, 0, 0, 0}, {1, 2, 3, 4}, {0, 0, 2, 0, 0, 0}, {3}, 4},
        {"every stage won",
         {3, 3, 3, 3, 3, 1},
         {1, 2, 3, 4, 5, 6},
         {3, 3, 3, 3, 3, 1},
         {1, 2, 3, 4, 5},
         0},
        {"stars out of range", {5, -1, 0, 0, 0, 0}, {1, 2}, {3, 0, 0, 0, 0, 0}, {1}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets an app of its own, so nothing carries over. The fixture's harness is not
        // started here, which rules out helpers such as object() or wait(), as they act on that
        // one.
        AppHarness run("stagemap-opening");
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("たろう", 0);
        for (int n = 1; n <= 6; ++n) {
            // Written straight into the document, not through raiseStars(), so that the values 5
            // and -1 reach the app as they are.
            store["user1"]["sc1"]["s" + std::to_string(n)] = c.stored[n - 1];
        }
        run.writeDocument("users.json", store);
        run.start();
        registerStoryStandIns(run.app(), std::make_shared<BattleScript>());
        run.app().globals.buttonPressed = 1;
        PropertyMap params;
        params["map"] = std::string("doushi");
        ASSERT_TRUE(run.engine().scenes().gotoScene("countrychooser", "fade", 300, params));
        // 400 ms outlast the 300 ms fade, so the map is fully shown before its layout is read.
        run.run("wait 400\nexpect scene countrychooser");
        auto* map = dynamic_cast<CountryChooser*>(run.engine().scenes().currentScene());
        ASSERT_NE(map, nullptr);
        const TiledLayout& layout = map->layout();

        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE("stage " + std::to_string(n));
            EXPECT_EQ(map->isOpen(n), c.open.contains(n));
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(layout.findObject(starName(n, k))->alpha, k <= c.shown[n - 1] ? 1 : 0)
                    << "star " << k;
            }
            // Flags are expected on the stages below the next one. With every stage won,
            // nextStage() is noNextStage, so this expects a flag on stage 6 only if that constant
            // is greater than 6.
            EXPECT_EQ(map->plantedFlag(n) != nullptr, n < map->nextStage()) << "flag";
            // Paths exist for stages 1 to 5; no path leads on from stage 6.
            if (n <= 5) {
                EXPECT_EQ(layout.findObject("path" + std::to_string(n))->alpha,
                          c.paths.contains(n) ? 1 : 0)
                    << "path";
            }
        }
        const DisplayObject* circle = layout.findObject("circle");
        const OsselHelper* chosen = map->chosenFlag();
        ASSERT_NE(chosen, nullptr);
        // The chosen flag exists from the start but stays transparent until a stage is touched for
        // a first win.
        EXPECT_EQ(chosen->alpha, 0.0);
        if (c.circleOn == 0) {
            EXPECT_EQ(map->nextStage(), CountryChooser::noNextStage);
            EXPECT_EQ(circle->x, -2 * run.app().globals.fit().H);
        } else {
            const DisplayObject* marker = layout.findObject("flags" + std::to_string(c.circleOn));
            EXPECT_EQ(map->nextStage(), c.circleOn);
            EXPECT_EQ(circle->x, marker->x);
            EXPECT_EQ(circle->y, marker->y);
            EXPECT_EQ(chosen->x, marker->x);
        }
        // The first stage that is not open takes no touch.
        for (int n = 1; n <= 6; ++n) {
            // Skips to the lowest closed stage: stage 2 without stars, stage 5 in the hand-edited
            // row. With every stage won there is none and the loop ends without a touch.
            if (c.open.contains(n)) {
                continue;
            }
            const Bounds box = layout.findObject("w1stage" + std::to_string(n))->contentBounds();
            const std::string at = std::to_string((box.xMin + box.xMax) / 2) + " " +
                                   std::to_string((box.yMin + box.yMax) / 2);
            // An accepted touch would start the battle's scene change after one second, so 1400 ms
            // are long enough to show that nothing was started.
            run.run("touch " + at + " began\ntouch " + at + " ended\nwait 1400");
            EXPECT_FALSE(map->tapGuard());
            EXPECT_EQ(run.scene(), "countrychooser");
            break;
        }
    }
}

TEST_F(StageMapScenario, TheBattleFollowsOneSecondAfterTheTouchEnds) {
    enterWorld1({3, 0, 0, 0, 0, 0});
    // Compared byte for byte at the end: touching a stage and entering the battle must not write
    // the store.
    const std::string before = usersFileBytes();
    CountryChooser* map = stageMap();
    // The channel is asked from the map rather than assumed, and kept so that the same channel can
    // be checked after the touch.
    const int ambience = map->ambienceChannel();
    ASSERT_TRUE(playingOn(ambience).ends_with("amb-forest-noon.mp3"));
    touchAt("w1stage2", "began");
    wait(20);
    EXPECT_GT(object("flags2")->xScale, 1.0) << "the marker pops as the touch begins";
    // Held for two seconds: nothing but the pop happens before the touch ends.
    wait(2000);
    EXPECT_FALSE(map->tapGuard());
    EXPECT_EQ(plays(selectSound), 0);
    touchAt("w1stage2", "ended");
    EXPECT_TRUE(map->tapGuard());
    EXPECT_EQ(plays(selectSound), 1);
    EXPECT_TRUE(playingOn(ambience).empty()) << "every channel stopped";
    EXPECT_TRUE(harness.app().globals.newChallenge) << "stage 2 had no stars";
    EXPECT_EQ(map->chosenFlag()->alpha, 1.0);
    // 966 ms end about two frames short of the second, and the 34 ms below complete it: 966 + 34 =
    // 1000. The world is still unset here because it is stored when the change starts, not at the
    // touch.
    wait(966);
    EXPECT_FALSE(harness.engine().scenes().isChanging());
    EXPECT_FALSE(harness.app().globals.world.has_value());
    wait(34);
    EXPECT_TRUE(harness.engine().scenes().isChanging());
    ASSERT_TRUE(harness.app().globals.world.has_value());
    // World 1, stage 2: the battle learns its stage from this global, next to the "map" parameter
    // checked below.
    EXPECT_EQ(*harness.app().globals.world, (WorldScene{1, 2}));
    wait(300);
    untilShown();
    EXPECT_EQ(harness.scene(), "testsscreen");
    EXPECT_EQ(std::get<std::string>(battle->params.at("map")), "doushi");
    EXPECT_EQ(battle->entered, 1);
    EXPECT_EQ(usersFileBytes(), before);
}

TEST_F(StageMapScenario, ATouchActsOnTheStageWhereItBegan) {
    // Begun on stage 1 (won) and slid onto stage 2 (not yet won): the battle of stage 1, a replay.
    enterWorld1({3, 0, 0, 0, 0, 0});
    battle->ending = BattleScript::Ending::Stay;
    touchAt("w1stage1", "began");
    touchAt("w1stage2", "moved");
    touchAt("w1stage2", "ended");
    // Stage 1 already has stars, so this is no new challenge and the chosen flag stays hidden.
    EXPECT_FALSE(harness.app().globals.newChallenge);
    EXPECT_EQ(stageMap()->chosenFlag()->alpha, 0.0);
    // A second touch during the wait is refused: one battle, of the first stage.
    wait(300);
    tapObject("w1stage2");
    EXPECT_EQ(plays(selectSound), 1);
    // 1700 ms have then passed since the first touch. Had the second touch been accepted, its
    // battle would have been due at about 1300 ms and would show in the counts below.
    wait(1400);
    untilShown();
    EXPECT_EQ(harness.scene(), "testsscreen");
    EXPECT_EQ(*harness.app().globals.world, (WorldScene{1, 1}));
    EXPECT_EQ(battle->entered, 1);
}

TEST_F(StageMapScenario, ATouchThatEndsOffEveryStageActsOnNoneAndTheSoundPlaysOn) {
    writeUser({Stars{3, 0, 0, 0, 0, 0}});
    start();
    // The world map is opened first so that its music is already on channel 1 when the stage map
    // opens.
    open("mapscreen");
    ASSERT_TRUE(playingOn(1).ends_with(overworld));
    openStageMap("doushi");
    CountryChooser* map = stageMap();
    const int ambience = map->ambienceChannel();
    // The ambience must have a channel of its own, or the two sound checks below would look at the
    // same channel.
    ASSERT_GT(ambience, 1);
    ASSERT_TRUE(playingOn(ambience).ends_with("amb-forest-noon.mp3"));
    touchAt("w1stage1", "began");
    // The touch begins on a stage but ends on a point outside all of them, which cancels it. The
    // wait is longer than the second after which a battle would start.
    harness.run("touch 781 1990 moved\ntouch 781 1990 ended\nwait 1500");
    EXPECT_FALSE(map->tapGuard());
    EXPECT_EQ(plays(selectSound), 0);
    EXPECT_TRUE(playingOn(1).ends_with(overworld));
    EXPECT_TRUE(playingOn(ambience).ends_with("amb-forest-noon.mp3"));
    EXPECT_TRUE(harness.app().globals.alreadyplaying);
    // The map still works: a tap opens the battle.
    tapObject("w1stage2");
    wait(1400);
    untilShown();
    EXPECT_EQ(harness.scene(), "testsscreen");
    EXPECT_EQ(*harness.app().globals.world, (WorldScene{1, 2}));
}

TEST_F(StageMapScenario, BackDuringTheWaitForTheBattleIsTheOnlyChange) {
    enterWorld1({3, 0, 0, 0, 0, 0});
    tapObject("w1stage1");
    wait(500);
    // The second tap arrives while the first one's scene change is running and must not start
    // another.
    harness.run("tap back\ntap back");
    // Together with the 500 ms before, this passes the moment at which the battle was due, so a
    // battle still pending after the back button would be noticed.
    wait(1500);
    untilShown();
    EXPECT_EQ(harness.scene(), "mapscreen");
    EXPECT_EQ(battle->entered, 0);
    EXPECT_FALSE(harness.app().globals.world.has_value());
    EXPECT_FALSE(harness.app().globals.newChallenge);
}

TEST_F(StageMapScenario, AFirstWinOfStageThreeWithTwoStarsPlaysTheReturnSequence) {
    writeUser({Stars{3, 3, 2, 0, 0, 0}});
    start();
    // A first win that also stored more stars: stars, flag, path and circle all take part in the
    // sequence.
    returningFrom(3, true, true);
    openStageMap("doushi", {}, "fromTop", 800);
    CountryChooser* map = stageMap();
    ASSERT_EQ(map->nextStage(), 4);
    // The circle's waiting place, the same x it has when there is no next stage.
    const double parked = -2 * harness.app().globals.fit().H;
    // At its show: the new stars, the new flag and the new path hidden, the circle parked.
    EXPECT_EQ(alpha(starName(3, 1)), 0.0);
    EXPECT_EQ(alpha(starName(3, 2)), 0.0);
    EXPECT_EQ(object(starName(3, 1))->xScale, 2.0);
    EXPECT_EQ(alpha(starName(3, 3)), 0.0) << "never won";
    EXPECT_EQ(alpha(starName(2, 3)), 1.0) << "an earlier stage's stars stay";
    EXPECT_EQ(map->plantedFlag(3)->alpha, 0.0);
    EXPECT_EQ(alpha("path3"), 0.0);
    EXPECT_EQ(object("circle")->x, parked);

    // Follows the opening with no frame in between, so the times below count from the moment the
    // map is shown.
    mark();
    // 283 and 317 enclose 300, the moment of the first star. The stars follow 300 ms apart, so the
    // second comes at 600 and is checked at 617.
    at(283);
    EXPECT_EQ(plays(starSound), 0);
    at(317);
    EXPECT_EQ(plays(starSound), 1);
    EXPECT_EQ(alpha(starName(3, 1)), 1.0);
    EXPECT_EQ(alpha(starName(3, 2)), 0.0);
    at(617);
    EXPECT_EQ(plays(starSound), 2);
    EXPECT_EQ(alpha(starName(3, 2)), 1.0);
    // The path fades in alongside the stars and the flag: it is partly visible here and complete
    // at 1817.
    EXPECT_GT(alpha("path3"), 0.2);
    EXPECT_LT(alpha("path3"), 0.5);
    // The flag is due at 1200, so it is still transparent at 1183 and fully shown at 1217. The
    // first star has shrunk from double to normal size by then.
    at(1183);
    EXPECT_EQ(map->plantedFlag(3)->alpha, 0.0);
    at(1217);
    EXPECT_EQ(map->plantedFlag(3)->alpha, 1.0);
    EXPECT_EQ(object(starName(3, 1))->xScale, 1.0);
    EXPECT_EQ(object("circle")->x, parked);
    at(1817);
    EXPECT_EQ(alpha("path3"), 1.0);
    EXPECT_EQ(object("circle")->x, markerX(4));
    // Still two plays: the third star was not won, so it gets no sound.
    EXPECT_EQ(plays(starSound), 2);
    EXPECT_EQ(map->fireworks()->risen(), 0);
    EXPECT_FALSE(map->backLocked());
    EXPECT_TRUE(playingOn(1).ends_with(overworld)) << "after a battle of stages 1..5";
}

TEST_F(StageMapScenario, ABetterScoreOnAReplayedStagePopsItsStarsAgainAndNothingElse) {
    writeUser({Stars{3, 3, 1, 0, 0, 0}});
    start();
    // No first win, but more stars: only the stars of stage 2 are hidden and popped again, while
    // its flag and path are there from the start.
    returningFrom(2, false, true);
    openStageMap("doushi", {}, "fromTop", 800);
    CountryChooser* map = stageMap();
    EXPECT_EQ(alpha(starName(2, 3)), 0.0);
    EXPECT_EQ(map->plantedFlag(2)->alpha, 1.0);
    EXPECT_EQ(alpha("path2"), 1.0);
    // Three stars at 300, 600 and 900 ms fit into this second.
    wait(1000);
    EXPECT_EQ(plays(starSound), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(alpha(starName(2, k)), 1.0);
    }
    EXPECT_EQ(object("circle")->x, markerX(4));
    // The fallbacks here and below are the opposite of the expected value, so an empty optional
    // fails the check instead of passing as true or false.
    EXPECT_TRUE(harness.app().globals.newRecord.value_or(false));
    harness.run("tap back");
    untilShown();
    EXPECT_FALSE(harness.app().globals.newRecord.value_or(true));
    EXPECT_FALSE(harness.app().globals.newChallenge);
}

TEST_F(StageMapScenario, AConquestPlaysTheFanfareWithElevenFireworksEvenWithTheMusicOff) {
    writeUser({Stars{3, 3, 3, 3, 3, 2}});
    start();
    harness.app().globals.music = 0;
    returningFrom(6, true, true);
    PropertyMap params;
    // Three worlds won, this one included. With fewer than six the map stays unlocked and plays
    // its own celebration.
    params["worldsWon"] = std::int64_t{3};
    params["lost"] = false;
    openStageMap("doushi", params, "fade", 800);
    CountryChooser* map = stageMap();
    mark();
    EXPECT_EQ(map->nextStage(), CountryChooser::noNextStage);
    at(1183);
    EXPECT_TRUE(playingOn(1).empty());
    EXPECT_EQ(map->fireworks()->risen(), 0);
    at(1217);
    EXPECT_TRUE(playingOn(1).ends_with(fest));
    EXPECT_EQ(map->plantedFlag(6)->alpha, 1.0);
    EXPECT_FALSE(map->backLocked());
    // One burst at 1200 and one every 600 after it, each rising within 10..2500 of its start.
    at(1200 + 6000 + 2500 + 17);
    EXPECT_EQ(map->fireworks()->risen(), 11);
    EXPECT_EQ(harness.scene(), "countrychooser");
    // The music is off, so the world map does not start its own and the fanfare keeps channel 1.
    // With the music on, the world map's music replaces it.
    harness.run("tap back");
    untilShown();
    EXPECT_EQ(harness.scene(), "mapscreen");
    EXPECT_TRUE(playingOn(1).ends_with(fest)) << "the fanfare plays on into the world map";
}

TEST_F(StageMapScenario, LeavingDuringTheFireworksCancelsThoseNotYetRisen) {
    writeUser({Stars{3, 3, 3, 3, 3, 3}});
    start();
    returningFrom(6, true, true);
    PropertyMap params;
    params["worldsWon"] = std::int64_t{2};
    openStageMap("doushi", params);
    CountryChooser* map = stageMap();
    // By 2000 ms the bursts of 1200 and 1800 have started and the other nine are still pending.
    wait(2000);
    harness.run("tap back");
    ASSERT_TRUE(harness.engine().scenes().isChanging());
    // Read as soon as the change has begun and compared again 250 ms later. Everything read
    // through the map pointer has to come before untilShown(), because the screen may be discarded
    // once the change is over.
    const int risen = map->fireworks()->risen();
    EXPECT_LT(risen, 11);
    EXPECT_EQ(map->fireworks()->shown(), map->fireworks()->fireworks().size());
    wait(250);  // still fading out, not yet discarded
    EXPECT_EQ(map->fireworks()->risen(), risen);
    for (const auto& firework : map->fireworks()->fireworks()) {
        EXPECT_FALSE(firework->animationIsPlaying);
    }
    untilShown();
    EXPECT_EQ(harness.scene(), "mapscreen");
}

TEST_F(StageMapScenario, TheSixthConquestLocksTheMapAndOpensTheWorldMapForTheVictory) {
    std::array<Stars, 6> worlds;
    worlds.fill({3, 3, 3, 3, 3, 3});
    writeUser(worlds);
    start();
    returningFrom(6, true, true);
    PropertyMap params;
    // The sixth world won switches the map from its own fireworks to the victory on the world map.
    params["worldsWon"] = std::int64_t{6};
    params["lost"] = false;
    openStageMap("doushi", params, "fade", 800);
    CountryChooser* map = stageMap();
    mark();
    EXPECT_TRUE(map->backLocked()) << "from the start, so nothing can leave before the victory";
    // Back and a stage touch are both tried at once, and back again at 1300, after the flag's time
    // of 1200. The lock must refuse all of them.
    harness.run("tap back");
    tapObject("w1stage1");
    at(1300);
    harness.run("tap back");
    EXPECT_FALSE(map->tapGuard());
    EXPECT_EQ(plays(selectSound), 0);
    // The map leaves by itself at 3800 ms: not yet changing at 3783, changing at 3817. The
    // first-win mark is cleared as the change starts, so the next stage map would not repeat the
    // sequence.
    at(3783);
    EXPECT_FALSE(harness.engine().scenes().isChanging());
    at(3817);
    EXPECT_TRUE(harness.engine().scenes().isChanging());
    EXPECT_FALSE(harness.app().globals.newChallenge);
    untilShown();
    ASSERT_EQ(harness.scene(), "mapscreen");
    EXPECT_FALSE(harness.app().globals.newRecord.value_or(true));
    wait(2600);
    EXPECT_GE(worldMap()->fireworks()->risen(), 1);
    EXPECT_EQ(battle->entered, 0);
}

TEST_F(StageMapScenario, HidingRemovesTheFlagsAndStopsTheAmbienceAndTheCircle) {
    enterWorld1({3, 2, 0, 0, 0, 0});
    CountryChooser* map = stageMap();
    const int ambience = map->ambienceChannel();
    ASSERT_TRUE(playingOn(ambience).ends_with("amb-forest-noon.mp3"));
    // Fetched before going back, since object() searches the screen that is current at the time of
    // the call.
    const DisplayObject* circle = object("circle");
    harness.run("tap back");
    // No frames are awaited here on purpose: flags and ambience must be gone as soon as leaving
    // begins, not when the fade is over.
    EXPECT_EQ(map->plantedFlag(1), nullptr);
    EXPECT_EQ(map->plantedFlag(2), nullptr);
    EXPECT_FALSE(map->chosenFlag()->animationIsPlaying);
    EXPECT_TRUE(playingOn(ambience).empty());
    const double scale = circle->xScale;
    wait(100);
    EXPECT_EQ(circle->xScale, scale) << "the pulse stopped";
    untilShown();
    EXPECT_EQ(harness.scene(), "mapscreen");
}

TEST_F(StageMapScenario, AStageMapShownAgainWithoutBeingDiscardedStartsAfresh) {
    // A battle that keeps the hidden screens: the stage map comes back as it was left.
    writeUser({Stars{3, 0, 0, 0, 0, 0}});
    harness.standIn("testsscreen");
    harness.start();
    registerStoryStandIns(harness.app(), nullptr);
    harness.app().globals.buttonPressed = 1;
    openStageMap("doushi");
    tapObject("w1stage2");
    wait(1000);
    untilShown();
    ASSERT_EQ(harness.scene(), "testsscreen");
    UserStore::raiseStars(*UserStore::record(harness.app().users.table(), 1), 1, 2, 2);
    harness.app().globals.newChallenge = true;
    openStageMap("doushi", {}, "fromTop", 800);
    CountryChooser* map = stageMap();
    // The touch that opened the battle had set this guard on the same screen object. Were it not
    // reset at the show, no stage could be touched again.
    EXPECT_FALSE(map->tapGuard());
    EXPECT_EQ(map->nextStage(), 3);
    // Hiding removed the flags, so finding one for stage 1 shows that they were planted anew from
    // the stored stars.
    ASSERT_NE(map->plantedFlag(1), nullptr);
    EXPECT_EQ(map->plantedFlag(1)->alpha, 1.0);
    ASSERT_NE(map->plantedFlag(2), nullptr);
    // Just past the flag's moment at 1200 ms.
    wait(1300);
    EXPECT_EQ(map->plantedFlag(2)->alpha, 1.0) << "the return sequence planted it";
    EXPECT_TRUE(playingOn(map->ambienceChannel()).ends_with("amb-forest-noon.mp3"));
    tapObject("w1stage3");
    EXPECT_TRUE(map->tapGuard());
}

}  // namespace
}  // namespace maros::test

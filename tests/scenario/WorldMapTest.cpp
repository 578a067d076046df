/*
 * Checks the world map: flags and stars for stored progress, touches on worlds, the back button,
 * the victory fireworks and the moving decorations. Tests write the user's stars before starting
 * the app, then open the map and step time forward by set amounts. Several compare the state just
 * before and just after a due moment, so their waits are tied to the map's delays. Pointers to the
 * map or its objects are good only until that screen goes; a test that reopens it fetches them
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/timer/FrameListeners.h"
#include "engine/tween/Transitions.h"
#include "scenario/StoryMapScenario.h"
#include "shell/WorldTable.h"

namespace maros::test {
namespace {

// Adds star counting and world lookup to the shared story map fixture.
class WorldMapScenario : public StoryMapScenario {
  protected:
    WorldMapScenario() : StoryMapScenario("worldmap") {}

    // Counts the stars at full opacity, from 0 to 3; a star that is dimmed or still fading in does
    // not count.
    int starsShown(const WorldRow& world) {
        int shown = 0;
        for (int n = 1; n <= 3; ++n) {
            shown += object(WorldTable::worldMapStar(world, n))->alpha == 1.0;
        }
        return shown;
    }
    // The lookup's result is dereferenced unchecked, so the key must be one the table holds.
    const WorldRow& row(const char* key) { return *WorldTable::byCategory(key); }
};

TEST_F(WorldMapScenario, ConqueredWorldsCarryAFlagAndTheirCountryStars) {
    // A world is conquered when each of its six stages has a star: 15 stars with one stage at 0
    // earn neither flag nor country stars. Totals are not rounded up either, as 17 of 18 still
    // gives 2 and 11 gives 1.
    const struct {
        Stars stars;
        bool conquered;
        int countryStars;
    } worlds[6] = {
        {{3, 3, 3, 3, 3, 3}, true, 3},                                  // 18
        {{2, 2, 2, 2, 2, 2}, true, 2},                                  // 12
        {{3, 3, 3, 3, 3, 2}, true, 2},                                  // 17
        {{1, 1, 1, 1, 1, 1}, true, 1},                                  // 6
        {{3, 3, 3, 3, 3, 0}, false, 0}, {{2, 2, 2, 2, 1, 2}, true, 1},  // 11
    };
    std::array<Stars, 6> stored;
    for (int i = 0; i < 6; ++i) {
        stored[i] = worlds[i].stars;
    }
    writeUser(stored);
    start();
    open("mapscreen");
    MapScreen* map = worldMap();
    for (const WorldRow& world : WorldTable::rows()) {
        SCOPED_TRACE(std::string(world.categoryKey));
        // World indexes start at 1 and the arrays at 0. Looking up by index keeps the check
        // independent of the table's row order.
        const auto& expected = worlds[world.index - 1];
        const auto& flag = map->plantedFlags()[world.index - 1];
        EXPECT_EQ(flag != nullptr, expected.conquered);
        if (flag) {
            // The layout's marker gives the place; the planted flag is a separate animated object
            // that has to stand exactly on it.
            const DisplayObject* marker = object(std::string(world.worldMapFlag));
            EXPECT_EQ(flag->x, marker->x);
            EXPECT_EQ(flag->y, marker->y);
            EXPECT_EQ(flag->alpha, 1.0);
            EXPECT_TRUE(flag->animationIsPlaying);
        }
        EXPECT_EQ(starsShown(world), expected.countryStars);
    }
    // This flag is for a world just touched, so it stays invisible while none is.
    EXPECT_EQ(map->chosenFlag()->alpha, 0.0);
    EXPECT_TRUE(playingOn(1).ends_with(overworld));
}

// The first touch closes the guard at once, while the scene change comes about 700 ms later.
// Without the guard, touches in that gap could choose another world or start a second change.
TEST_F(WorldMapScenario, OnlyTheFirstWorldTouchActsAndItsStageMapFollowsIn700) {
    writeUser({Stars{3, 3, 3, 3, 3, 3}});
    start();
    open("mapscreen");
    MapScreen* map = worldMap();
    mark();
    tapObject("keigoReg");
    EXPECT_TRUE(map->tapGuard());
    EXPECT_EQ(plays(selectSound), 1);
    const DisplayObject* marker = object("flagkeigo");
    EXPECT_EQ(map->chosenFlag()->alpha, 1.0) << "keigo is not conquered";
    EXPECT_EQ(map->chosenFlag()->x, marker->x);
    // Every later touch is ignored: no pop, no sound, no second change.
    tapObject("tangoReg");
    // Another test sees a touched castle grow within the same 20 ms, so a scale of exactly 1 means
    // that this touch was ignored.
    wait(20);
    EXPECT_EQ(object("flagtango")->xScale, 1.0);
    tapObject("doushiReg");
    EXPECT_EQ(plays(selectSound), 1);
    // Checked at 680 and 740, the start of the change is pinned to the 60 ms around 700.
    at(680);
    EXPECT_FALSE(harness.engine().scenes().isChanging());
    at(740);
    ASSERT_TRUE(harness.engine().scenes().isChanging());
    untilShown();
    ASSERT_EQ(harness.scene(), "countrychooser");
    EXPECT_EQ(stageMap()->worldIndex(), 5);
}

TEST_F(WorldMapScenario, AConqueredWorldOpensWithoutTheChosenFlag) {
    // Only the first world has its stars. It already carries a planted flag, so touching it must
    // not show the chosen flag on top.
    writeUser({Stars{3, 3, 3, 3, 3, 3}});
    start();
    open("mapscreen");
    MapScreen* map = worldMap();
    tapObject("doushiReg");
    EXPECT_EQ(map->chosenFlag()->alpha, 0.0);
    wait(1100);
    untilShown();
    ASSERT_EQ(harness.scene(), "countrychooser");
    EXPECT_EQ(stageMap()->worldIndex(), 1);
}

// A world is chosen by the release, not by the press. A press dragged out to sea must leave the
// guard open, so that the tap at the end still works.
TEST_F(WorldMapScenario, APressDraggedOffEveryWorldOnlyPopsItsCastle) {
    writeUser();
    start();
    open("mapscreen");
    MapScreen* map = worldMap();
    touchAt("keigoReg", "began");
    wait(20);
    // The pop starts on the press and has to settle back to exactly 1 after the release elsewhere.
    EXPECT_GT(object("flagkeigo")->xScale, 1.0);
    // The sea west of the worlds, where no region lies.
    harness.run("touch 80 1000 moved\ntouch 80 1000 ended\nwait 1200");
    EXPECT_FALSE(map->tapGuard());
    EXPECT_EQ(plays(selectSound), 0);
    EXPECT_EQ(object("flagkeigo")->xScale, 1.0);
    EXPECT_EQ(harness.scene(), "mapscreen");
    tapObject("keigoReg");
    wait(1100);
    untilShown();
    EXPECT_EQ(harness.scene(), "countrychooser");
}

TEST_F(WorldMapScenario, BackStopsTheSoundAndLeavesOnceEvenAfterAWorldTouch) {
    writeUser();
    start();
    open("mapscreen");
    ASSERT_TRUE(playingOn(1).ends_with(overworld));
    tapObject("tangoReg");
    wait(100);
    // The second tap falls while the first is already leaving and must not start another change.
    harness.run("tap back\ntap back");
    EXPECT_FALSE(harness.app().globals.alreadyplaying);
    EXPECT_TRUE(playingOn(1).empty());
    // Well beyond the 700 ms of the touched world, so its pending change would have opened the
    // stage map by now if back had not won.
    wait(1500);
    untilShown();
    EXPECT_EQ(harness.scene(), "modemenucontroller");

    // And back pressed while the chosen world's map is on its way changes nothing.
    open("mapscreen");
    // One play for the first visit and one for this, since back stopped the sound in between.
    const int overworldPlays = plays(overworld);
    EXPECT_EQ(overworldPlays, 2) << "started again after the mode menu";
    tapObject("tangoReg");
    // Just past the 700 ms delay: the change to the stage map has begun, and from here back comes
    // too late to stop it or the sound.
    wait(717);
    ASSERT_TRUE(harness.engine().scenes().isChanging());
    harness.run("tap back");
    untilShown();
    EXPECT_EQ(harness.scene(), "countrychooser");
    EXPECT_TRUE(playingOn(1).ends_with(overworld));
    EXPECT_TRUE(harness.app().globals.alreadyplaying);
}

TEST_F(WorldMapScenario, TheFinalVictoryBringsFiftyOneFireworksAndLeavingCancelsTheRest) {
    std::array<Stars, 6> worlds;
    worlds.fill({3, 3, 3, 3, 3, 3});
    writeUser(worlds);
    start();
    // Baseline before the map opens, compared at the end to find flags or fireworks that outlive
    // the screen.
    const std::size_t listeners = harness.engine().frameListeners().size();
    PropertyMap victory;
    victory["victory"] = true;
    open("mapscreen", victory);
    MapScreen* map = worldMap();
    mark();
    // The time is 30000 + 2500 + 17 = 32517. With 600 between rises and the first at 2500, the
    // 51st is due at 32500, so the count is read just after it.
    at(50 * 600 + 2500 + 17);
    EXPECT_EQ(map->fireworks()->risen(), 51);
    // Those that burst and ended are gone: none keeps a driver.
    at(50 * 600 + 2500 + 2100);
    EXPECT_EQ(map->fireworks()->shown(), 0u);

    harness.run("tap back");
    untilShown();
    open("mapscreen", victory);
    // Reopening builds a new screen, so the old pointer must not be used any more.
    map = worldMap();
    wait(3000);
    harness.run("tap back");
    const int risen = map->fireworks()->risen();
    EXPECT_LT(risen, 51);
    // The count is compared before the next screen is awaited: leaving has to stop further rises
    // at once, not only when the map is finally removed.
    wait(250);
    EXPECT_EQ(map->fireworks()->risen(), risen);
    untilShown();
    EXPECT_EQ(harness.scene(), "modemenucontroller");
    // Flags and fireworks went with the screen: none is still driven frame by frame.
    EXPECT_EQ(harness.engine().frameListeners().size(), listeners);
}

TEST_F(WorldMapScenario, DecorationsMoveWhileTheScreenFadesAndStopWithIt) {
    writeUser();
    start();
    open("mapscreen");
    // These pointers are read until the fade-out and not after the next screen is shown.
    DisplayObject* label = object("keigokuni");
    DisplayObject* wave = object("wave");
    DisplayObject* cloud = object("cloud1");
    const double appear = object("cloud1appear")->x;
    const double disappear = object("cloud1disappear")->x;
    EXPECT_EQ(cloud->alpha, 0.5);
    // y grows downwards, so the highest point is the smallest y.
    double highest = label->y;
    double lowest = label->y;
    double widest = 1.0;
    double cloudX = cloud->x;
    // 60 steps of 100 ms cover 6 s, enough for several legs of the label's bobbing. The cloud must
    // move left in each step and still not reach its end.
    for (int i = 0; i < 60; ++i) {
        wait(100);
        highest = std::min(highest, label->y);
        lowest = std::max(lowest, label->y);
        widest = std::max(widest, wave->xScale);
        EXPECT_LE(wave->xScale, 1.1 + 1e-9);
        EXPECT_GE(wave->xScale, 1.0 - 1e-9);
        EXPECT_LT(cloud->x, cloudX) << "drifting towards its end";
        EXPECT_GT(cloud->x, disappear);
        cloudX = cloud->x;
    }
    // The label bobs by 10 (a full leg takes 1 to 2 s); the wave swells towards 1.1.
    EXPECT_LE(lowest - highest, 10 + 1e-9);
    EXPECT_GT(lowest - highest, 5);
    EXPECT_GT(widest, 1.05);
    EXPECT_LT(cloudX, appear);
    harness.run("tap back");
    wait(200);
    EXPECT_LT(cloud->x, cloudX) << "still drifting while the screen fades out";
    untilShown();
    wait(100);
    // Cancelling returns how many transitions carried the tag, so 0 shows that none outlived the
    // screen.
    EXPECT_EQ(harness.engine().transitions().cancelTag("waves"), 0u)
        << "the decorations went with the screen";
}

}  // namespace
}  // namespace maros::test

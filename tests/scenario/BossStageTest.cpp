/*
 * Boss stages, the sixth of a world, are played from the first question to the chest, a defeat or
 * an early exit, and checked by spawns, counters, sounds, stars and the scene reached. A test
 * starts the app, opens the battle and hands it to play(), which steps frames, answers whenever
 * the screen accepts and records what it saw. play() returns without stepping further, so waits
 * that follow are measured from the moment it stopped. The battle stays open between calls, so a
 * second play() carries on where the first ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/timer/FrameListeners.h"
#include "scenario/BattleScenario.h"
#include "shell/OsselHelper.h"
#include "shell/generalsettings.h"
#include "story/enemy.h"

namespace maros {
namespace {

// Reads track 0. A null character or an empty track gives an empty name, so a comparison fails
// with a message instead of crashing the run.
std::string animationOf(const OsselHelper* character) {
    const TrackEntry* entry = character ? character->animationState->getCurrent(0) : nullptr;
    return entry ? entry->animation().name() : "";
}

// Plays a boss stage, answering as `rightFor(enemy number)` says, and notes what happens.
class BossBattle : public test::BattleScenario {
  protected:
    // -1 means the moment was never seen, which keeps it apart from a counter that was really 0.
    struct Run {
        std::vector<std::pair<int, std::string>> spawns;  // spawn count, enemy id in two digits
        double bannerAt = -1;                             // the boss banner began
        double bossAt = -1;                               // the boss was made
        int bossFightsAtBanner = -1;
        int bossFightsAtBoss = -1;
    };

    // Until the stage is cleared, the hero has fallen, or `stop` holds. At most two minutes.
    Run play(const std::function<bool(const TestsScreen&)>& right,
             const std::function<bool(const TestsScreen&)>& stop = nullptr) {
        Run run;
        bool wasIntro = false;
        // The budget counts passes of the loop, one frame each, and only guards against a battle
        // that never ends.
        for (double t = 0; t < 120000; t += Engine::frameMs) {
            TestsScreen* screen = battle();
            // These checks come before anything is noted or answered. A `stop` on the banner
            // therefore leaves bannerAt at -1, and a `stop` on an open question leaves that
            // question unanswered.
            if (screen == nullptr || screen->cleared() || screen->heroHP() <= 0 ||
                screen->leaving() || (stop && stop(*screen))) {
                break;
            }
            const double now = harness.engine().timeMs();
            // bossIntro() is a state, so its two edges are found by comparing with the previous
            // pass: rising is the banner's start, falling is the boss's arrival.
            if (screen->bossIntro() && !wasIntro) {
                run.bannerAt = now;
                run.bossFightsAtBanner = counter("bossfightsADV");
            }
            if (!screen->bossIntro() && wasIntro) {
                run.bossAt = now;
                run.bossFightsAtBoss = counter("bossfightsADV");
            }
            wasIntro = screen->bossIntro();
            if (screen->accepting()) {
                // An enemy can take several questions; only the first one under a new spawn count
                // adds an entry, so 16 answers against four enemies give four entries.
                if (run.spawns.empty() || run.spawns.back().first != screen->spawnCount()) {
                    run.spawns.push_back({screen->spawnCount(), screen->enemy()->nn()});
                }
                answer(right(*screen));
                continue;
            }
            harness.engine().frame(false);
        }
        return run;
    }

    static bool allRight(const TestsScreen&) { return true; }
    // The boss is the fourth spawn. Waiting for accepting() as well means its first question is
    // open and still unanswered when play() stops.
    static bool bossHasCome(const TestsScreen& screen) {
        return screen.spawnCount() == 4 && !screen.bossIntro() && screen.accepting();
    }
};

// One world's expectations. The enemy ids are plain numbers, turned into two digits for spawns (9
// becomes "09") but kept decimal in the statistics.
struct BossCase {
    int world;
    int minion;
    int boss;
    const char* opening;
    const char* music;
};

class BossStage : public BossBattle, public testing::WithParamInterface<BossCase> {};

// Three minions, the boss's banner, drum and music, then the chest in the world's colour and the
// diploma story; the stars are stored first, and only the minion is noted as met.
TEST_P(BossStage, ThreeMinionsThenTheBossThenTheChest) {
    const BossCase& c = GetParam();
    startApp();
    openBattle(c.world, 6);
    const std::string key(WorldTable::byIndex(c.world)->categoryKey);
    const std::string ambience(generalsettings::musicAMB(c.world, "sc6"));
    ASSERT_EQ(recording().playingOn(1), harness.engine().resourceDir().string() + "/SFX/music/" +
                                            std::string(generalsettings::music(c.world, "sc6")));

    const Run run = play(allRight);
    ASSERT_TRUE(battle()->cleared());
    const double clearedAt = harness.engine().timeMs();
    const std::string minion = Enemy::twoDigits(c.minion);
    // For world 1 this reads 1 "09", 2 "09", 3 "09", 4 "07".
    const std::vector<std::pair<int, std::string>> expected{
        {1, minion}, {2, minion}, {3, minion}, {4, Enemy::twoDigits(c.boss)}};
    EXPECT_EQ(run.spawns, expected);
    EXPECT_EQ(run.bossFightsAtBanner, 0);
    EXPECT_EQ(run.bossFightsAtBoss, 1);
    // The two moments are only seen at frame steps, hence the tolerance of three frames, about 50
    // ms.
    EXPECT_NEAR(run.bossAt - run.bannerAt, 1700, 3 * Engine::frameMs);
    EXPECT_EQ(plays("SFX/taiko.mp3"), 1);
    EXPECT_EQ(plays("SFX/music/" + std::string(c.music)), 1);
    EXPECT_EQ(counter("bossfightsADV"), 1);
    EXPECT_EQ(counter("correctanswersADV"), 16);
    const Json enemies = statistics()["enemies"];
    // Three meetings with the minion still leave 1, and the boss has no entry at all.
    EXPECT_EQ(enemies, Json({{std::to_string(c.minion), 1}}));
    // The ambience stopped when the boss came.
    for (int channel = 1; channel <= harness.engine().audio().channelCount(); ++channel) {
        // playingOn() gives a full path while `ambience` is only the file name, so the end is
        // compared.
        EXPECT_FALSE(recording().playingOn(channel).ends_with(ambience)) << channel;
    }

    // The chest sequence, from the clear: the stars are stored at once.
    EXPECT_EQ(stars(c.world, 6), 3);
    EXPECT_EQ(harness.app().globals.newRecord, true);
    ASSERT_NE(battle()->chest(), nullptr);
    EXPECT_EQ(animationOf(battle()->chest()), "idle");
    EXPECT_EQ(battle()->stageClearBanner()->alpha, 0);
    EXPECT_EQ(plays("SFX/victory.mp3"), 0);
    // Taken before the fade, to be compared once the next scene has arrived.
    const double volume = harness.engine().audio().volume(1);
    // A wait rounds up to whole frames: 59 frames, then 2 (983 and 1017 ms).
    harness.run("wait 975");
    EXPECT_EQ(animationOf(battle()->chest()), "idle");
    // The drop must start between 983 and 1017 ms; the next pair of waits brackets the opening in
    // the same way, between 2583 and 2617 ms.
    harness.run("wait 30");
    EXPECT_EQ(animationOf(battle()->chest()), "drop");
    harness.run("wait 1560");  // 2583 ms
    EXPECT_EQ(animationOf(battle()->chest()), "drop");
    harness.run("wait 30");
    EXPECT_EQ(animationOf(battle()->chest()), c.opening);
    EXPECT_TRUE(animationOf(battle()->hero()->character()).starts_with("victory"));
    // 36 more frames, about 3217 ms after the clear: the fade of channel 1 has reached silence.
    harness.run("wait 600");
    EXPECT_EQ(harness.engine().audio().volume(1), 0);
    ASSERT_TRUE(waitUntil([this] { return !arrivals.empty(); }, 6000));
    EXPECT_EQ(arrivals[0].scene, "diplomastory");
    EXPECT_NEAR(arrivals[0].ms - clearedAt, 7400, 2 * Engine::frameMs);
    EXPECT_EQ(std::get<std::int64_t>(arrivals[0].params.at("world")), c.world);
    EXPECT_EQ(std::get<std::string>(arrivals[0].params.at("map")), key);
    EXPECT_FALSE(arrivals[0].params.contains("lost"));
    // The fade must not outlast the battle: channel 1 is back at its earlier volume on arrival.
    EXPECT_EQ(harness.engine().audio().volume(1), volume);
    EXPECT_EQ(battle()->chest(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Worlds, BossStage,
                         testing::Values(BossCase{1, 9, 7, "open-red", "boss2.mp3"},
                                         BossCase{2, 1, 24, "open-purple", "boss2.mp3"},
                                         BossCase{3, 22, 26, "open-dblue", "boss2.mp3"},
                                         BossCase{4, 6, 23, "open-lblue", "boss1.mp3"},
                                         BossCase{5, 10, 11, "open-green", "boss1.mp3"},
                                         BossCase{6, 5, 25, "open-yellow", "boss1.mp3"}),
                         [](const testing::TestParamInfo<BossCase>& info) {
                             return "world" + std::to_string(info.param.world);
                         });

TEST_F(BossBattle, ADefeatByTheBossIsCountedAsSuch) {
    startApp();
    openBattle(4, 6);
    // Stops at the boss's first question with the hero still standing, so the wrong answers of the
    // next play() are all given to the boss.
    play(allRight, bossHasCome);
    ASSERT_TRUE(bossHasCome(*battle()));
    EXPECT_EQ(counter("bossfightsADV"), 1);
    play([](const TestsScreen&) { return false; });
    harness.run("wait 800");
    EXPECT_EQ(counter("timesdiedADV"), 1);
    EXPECT_EQ(counter("bosslosesADV"), 1);
    EXPECT_EQ(counter("bossfightsADV"), 1);
    EXPECT_EQ(stars(4, 6), 0);
}

TEST_F(BossBattle, ADefeatByAMinionIsNoBossDefeat) {
    startApp();
    openBattle(5, 6);
    play([](const TestsScreen&) { return false; });
    harness.run("wait 800");
    // Still the first spawn: the hero fell to the first minion, before any banner, so neither boss
    // counter was even created.
    EXPECT_EQ(battle()->spawnCount(), 1);
    EXPECT_EQ(counter("timesdiedADV"), 1);
    EXPECT_FALSE(statistics().contains("bosslosesADV"));
    EXPECT_FALSE(statistics().contains("bossfightsADV"));
}

TEST_F(BossBattle, BackDuringTheBannerMakesNoBoss) {
    startApp();
    openBattle(6, 6);
    const Run run = play(allRight, [](const TestsScreen& screen) { return screen.bossIntro(); });
    ASSERT_TRUE(battle()->bossIntro());
    // 700 ms lies inside the banner's 1700 ms, and the 4000 ms after the tap run well past its
    // end, when a boss left pending would have appeared.
    harness.run("wait 700\ntap backbtn\nwait 4000");
    EXPECT_EQ(harness.scene(), "countrychooser");
    EXPECT_FALSE(statistics().contains("bossfightsADV"));
    EXPECT_EQ(battle()->enemy(), nullptr);
    EXPECT_EQ(plays("SFX/music/boss1.mp3"), 0);
    // Spawns are noted at an open question, which the boss never reached.
    EXPECT_EQ(run.spawns.size(), 3u);
}

// The first meeting of an enemy is noted under its decimal id ("9"), and saved; the second
// meeting saves nothing.
TEST_F(BossBattle, AnEnemyIsNotedOnceUnderItsDecimalId) {
    startApp();
    openBattle(1, 6);
    ASSERT_TRUE(waitForQuestion());
    EXPECT_EQ(battle()->enemy()->nn(), "09");
    EXPECT_EQ(statistics()["enemies"], Json({{"9", 1}}));
    answer(true);
    ASSERT_TRUE(waitForQuestion());
    answer(true);
    // The file id is taken after the last answer, so that only the second meeting could change it;
    // an unchanged id is read as no save. Two right answers fell this minion, since the next spawn
    // comes without a third.
    const ino_t afterLastAnswer = usersFileId();
    ASSERT_TRUE(waitUntil([this] { return battle()->spawnCount() == 2; }, 10000));
    EXPECT_EQ(usersFileId(), afterLastAnswer);
    EXPECT_EQ(statistics()["enemies"], Json({{"9", 1}}));
}

// The ambience is stopped as its own sound: had its channel gone to another sound meanwhile (a
// channel the ambience lost and another scene was given), the boss leaves that one playing.
TEST_F(BossBattle, TheBossStopsTheAmbienceByItsSoundNotByItsChannel) {
    startApp();
    openBattle(2, 6);
    const std::string ambience = "SFX/music/" + std::string(generalsettings::musicAMB(2, "sc6"));
    Audio& audio = harness.engine().audio();
    // Stays 0 when no channel plays the ambience. The assertion below rejects that and also
    // channel 1, which carries the stage music.
    int channel = 0;
    for (int c = 1; c <= audio.channelCount(); ++c) {
        channel = recording().playingOn(c).ends_with(ambience) ? c : channel;
    }
    ASSERT_GT(channel, 1);
    audio.stop(channel);
    const SoundHandle other = audio.load("SFX/music/overworld.mp3");
    // The other sound must land on exactly the channel the ambience had, or the test would prove
    // nothing.
    ASSERT_EQ(audio.play(other, {.channel = channel, .loops = -1}), channel);
    play(allRight, bossHasCome);
    ASSERT_TRUE(bossHasCome(*battle()));
    EXPECT_TRUE(recording().playingOn(channel).ends_with("SFX/music/overworld.mp3"));
}

// Back while channel 1 fades for the chest: the next screens' music is heard again.
TEST_F(BossBattle, BackDuringTheChestsFadeGivesChannelOneItsVolumeBack) {
    startApp();
    const std::size_t listenersBefore = harness.engine().frameListeners().size();
    openBattle(3, 6);
    const double volume = harness.engine().audio().volume(1);
    ASSERT_GT(volume, 0);
    play(allRight);
    ASSERT_TRUE(battle()->cleared());
    // Between the opening at about 2600 ms and silence at about 3217 ms, so the fade is caught
    // half way.
    harness.run("wait 2850");
    ASSERT_LT(harness.engine().audio().volume(1), volume);
    harness.run("tap backbtn\nwait 400");
    EXPECT_EQ(harness.scene(), "countrychooser");
    EXPECT_EQ(harness.engine().audio().volume(1), volume);
    // The chest is gone with its per-frame driver.
    EXPECT_EQ(battle()->chest(), nullptr);
    EXPECT_EQ(harness.engine().frameListeners().size(), listenersBefore);
    EXPECT_EQ(stars(3, 6), 3);
    // Runs past 7400 ms after the clear, when the diploma story would have opened; the single
    // arrival shows that it was called off.
    harness.run("wait 6000");
    EXPECT_EQ(harness.engine().audio().volume(1), volume);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].scene, "countrychooser");
}

}  // namespace
}  // namespace maros

/*
 * Checks the game's fixed lookups: enemy hit points, the enemies of each stage, music and
 * ambience, and the dragon's lines. Encounters come back as a variant holding a boss pair, a
 * single enemy id or nothing, so the tests check which it is before reading it, or let std::get
 * throw. The random generators have fixed seeds, which makes every run draw the same enemies.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Random.h"
#include "shell/generalsettings.h"

namespace maros {
namespace {

namespace gs = generalsettings;

// Ids on either side of the table, such as 0 and 27, give no value at all instead of 0 hit points.
TEST(GeneralSettings, EnemyHitPoints) {
    const std::pair<int, std::optional<int>> cases[] = {{1, 1},
                                                        {8, 1},
                                                        {18, 1},
                                                        {4, 2},
                                                        {22, 2},
                                                        {7, 10},
                                                        {26, 10},
                                                        {24, 13},
                                                        {0, std::nullopt},
                                                        {27, std::nullopt},
                                                        {-3, std::nullopt}};
    for (auto [id, hp] : cases) {
        EXPECT_EQ(gs::giveEnemyHP(id), hp) << id;
    }
}

TEST(GeneralSettings, EveryBossStageHoldsSixteenHitPoints) {
    Random random(7);
    for (int world = 1; world <= 6; ++world) {
        const auto encounter = gs::loadEnemy(world, 6, random);
        ASSERT_TRUE(std::holds_alternative<BossEncounter>(encounter)) << world;
        const auto boss = std::get<BossEncounter>(encounter);
        // Three minions and one boss share the total. In world 2 the minion has 1 and the boss 13,
        // so 3 * 1 + 13 = 16. A boss with 10 needs minions with 2. An unknown id makes value()
        // throw.
        EXPECT_EQ(3 * gs::giveEnemyHP(boss.minion).value() + gs::giveEnemyHP(boss.boss).value(), 16)
            << world;
    }
    EXPECT_EQ(std::get<BossEncounter>(gs::loadEnemy(2, 6, random)), (BossEncounter{1, 24}));
}

TEST(GeneralSettings, OrdinaryStagesDrawUniformlyFromTheirList) {
    Random random(11);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        const auto encounter = gs::loadEnemy(1, 1, random);
        ASSERT_TRUE(std::holds_alternative<int>(encounter));
        ++seen[std::get<int>(encounter)];
    }
    // Checked before the lookups below, since operator[] on a map would add a missing id with a
    // count of 0.
    ASSERT_EQ(seen.size(), 2u);
    // For 4000 even draws the standard deviation is about 32, so 200 leaves ample room while still
    // catching a skewed choice.
    EXPECT_NEAR(seen[1], 2000, 200);
    EXPECT_NEAR(seen[4], 2000, 200);
    // Every id a stage sends is a real enemy, and no boss walks in on an ordinary stage.
    for (int world = 1; world <= 6; ++world) {
        for (int stage = 1; stage <= 5; ++stage) {
            for (int i = 0; i < 50; ++i) {
                const int id = std::get<int>(gs::loadEnemy(world, stage, random));
                // An unknown id becomes 99 and so fails the same limit as a boss, whose 10 or 13
                // points are also above 2.
                EXPECT_LE(gs::giveEnemyHP(id).value_or(99), 2) << world << "/" << stage;
            }
        }
    }
    // A world past the last or a stage before the first gives the empty alternative, not an enemy.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(gs::loadEnemy(7, 1, random)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(gs::loadEnemy(1, 0, random)));
}

TEST(GeneralSettings, MusicAndAmbienceLookups) {
    EXPECT_EQ(gs::music(1, "sc4"), "murky.mp3");
    EXPECT_EQ(gs::music(3, "sc2"), "murky.mp3");
    EXPECT_EQ(gs::music(4, "boss"), "boss1.mp3");
    EXPECT_EQ(gs::music(2, "boss"), "boss2.mp3");
    // An unknown scene gives an empty name, which callers have to expect in place of a file.
    EXPECT_EQ(gs::music(2, "sc7"), "");
    EXPECT_EQ(gs::musicAMB(3, "sc2"), "amb-coyote-forest.mp3");
    EXPECT_EQ(gs::musicAMB(5, "sc3"), "amb-forest-rain.mp3");
    EXPECT_EQ(gs::musicAMB(5, "boss"), "");
    EXPECT_EQ(gs::mapAmbient("jodoushi"), "amb-semi.mp3");
    EXPECT_EQ(gs::mapAmbient("jyoshi"), "");
}

TEST(GeneralSettings, DragonLinesCarryTheirPlaceholders) {
    auto has = [](std::string_view text, std::string_view what) {
        return text.find(what) != std::string_view::npos;
    };
    for (int n = 1; n <= 5; ++n) {
        const auto intro = gs::introText("que" + std::to_string(n));
        EXPECT_FALSE(intro.empty()) << n;
        // The caret starts a placeholder, so a plain line must not contain one anywhere.
        EXPECT_FALSE(has(intro, "^")) << n;
        const auto line = gs::diplomaDialog("diploma" + std::to_string(n));
        EXPECT_TRUE(has(line, "^k")) << n;
        // Every line from 1 to 5 has ^k, but only the third has ^n as well, so the comparison
        // fails both when it is missing there and when it turns up elsewhere.
        EXPECT_EQ(has(line, "^n"), n == 3) << n;
    }
    EXPECT_TRUE(has(gs::diploma6Text("que1"), "^n"));
    EXPECT_TRUE(has(gs::diploma6Text("que2"), "^n"));
    EXPECT_FALSE(gs::diplomaDialog("diploma7").empty());
    EXPECT_FALSE(has(gs::diplomaDialog("diploma7"), "^"));
    EXPECT_TRUE(gs::introText("que6").empty());
    EXPECT_EQ(gs::animationMixes().size(), 14u);
    for (const auto& mix : gs::animationMixes()) {
        EXPECT_DOUBLE_EQ(mix.seconds, 0.3);
    }
}

}  // namespace
}  // namespace maros

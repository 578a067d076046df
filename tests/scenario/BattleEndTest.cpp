#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/system/Native.h"
#include "scenario/BattleScenario.h"
#include "story/enemy.h"

namespace maros {
namespace {

using BattleEnd = test::BattleScenario;

// The stall: a 2-point enemy arrives with 3 slots left and the hero unhurt, and the answers are
// one right and two wrong. The slots run out with both standing; the enemy withdraws and the
// stage is cleared with the hero's last hit point, saved once. (The enemies of world 1, stage 3
// come at random with 1 or 2 points; battles are fought until one brings the case about.)
TEST_F(BattleEnd, WhenTheSlotsRunOutWithBothStandingTheEnemyWithdraws) {
    startApp();
    bool found = false;
    for (int attempt = 0; attempt < 15 && !found; ++attempt) {
        openBattle(1, 3);
        while (waitForQuestion()) {
            const TestsScreen& screen = *battle();
            // The first question to this enemy has used one of the 3 slots it came with.
            const bool arrived = screen.enemy() != nullptr && screen.slotsLeft() == 2 &&
                                 screen.enemy()->maxHP == 2 && screen.enemy()->HP == 2 &&
                                 screen.heroHP() == 3;
            if (arrived) {
                found = true;
                break;
            }
            answer(true);
        }
        if (!found) {
            ASSERT_TRUE(waitUntil([this] { return harness.scene() == "countrychooser"; }, 4000));
            harness.run("wait 900");
        }
    }
    ASSERT_TRUE(found) << "no battle brought a 2-point enemy with 3 slots left";
    // Reset the stage's stars so that this clear shows what it stores.
    UserStore::Json& store = harness.app().users.table();
    store["user1"]["sc1"]["s3"] = 0;
    harness.app().users.save();
    const int right = counter("correctanswersADV");
    const int wrong = counter("wronganswersADV");

    answer(false);
    ASSERT_TRUE(waitForQuestion());
    answer(true);
    ASSERT_TRUE(waitForQuestion());
    answer(false);
    EXPECT_EQ(battle()->slotsLeft(), 0);
    // No question comes any more; the stage does not idle: it is cleared.
    EXPECT_FALSE(waitForQuestion());
    ASSERT_TRUE(battle()->cleared());
    EXPECT_EQ(battle()->heroHP(), 1);
    EXPECT_EQ(battle()->enemy(), nullptr);
    EXPECT_EQ(stars(1, 3), 1);
    EXPECT_EQ(harness.app().globals.newRecord, true);
    EXPECT_EQ(counter("correctanswersADV"), right + 1);
    EXPECT_EQ(counter("wronganswersADV"), wrong + 2);
    EXPECT_FALSE(statistics().contains("timesdiedADV"));
    // Saved once, at the clear: nothing more until the stage map has come.
    const ino_t cleared = usersFileId();
    const std::size_t before = arrivals.size();
    ASSERT_TRUE(waitUntil([&] { return arrivals.size() > before; }, 3000));
    EXPECT_EQ(arrivals.back().scene, "countrychooser");
    EXPECT_FALSE(arrivals.back().params.contains("lost"));
    EXPECT_EQ(usersFileId(), cleared);
}

// A damaged question bank: resources that are the built ones but for a test.db whose doushi
// table holds `rows` rows (stage 1 then asks rows 1 to ceil(rows / 6)).
class DamagedBank : public test::BattleScenario {
  protected:
    void useBank(int rows) {
        namespace fs = std::filesystem;
        const fs::path built = MAROS_RESOURCE_DIR;
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() != "test.db") {
                fs::create_symlink(entry.path(), resources.path() / entry.path().filename());
            }
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((resources.path() / "test.db").string().c_str(), &db), SQLITE_OK);
        std::string sql = "BEGIN;";
        for (const char* table : {"doushi", "jodoushi", "joshi", "keigo", "keiyoushi", "tango"}) {
            sql += std::string("CREATE TABLE ") + table +
                   " (question TEXT, correct TEXT, wrong1 TEXT, wrong2 TEXT, wrong3 TEXT, "
                   "CATEGORY TEXT);";
        }
        for (int r = 1; r <= rows; ++r) {
            const std::string q = "問" + std::to_string(r);
            sql += "INSERT INTO doushi VALUES ('" + q + "','" + q + "正','" + q + "誤1','" + q +
                   "誤2','" + q + "誤3','yodan');";
        }
        ASSERT_EQ(sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        harness.useResources(resources.path());
    }

    test::TempDir resources{"battle-bank"};
};

// Five questions for eighteen slots: the stage ends when they run out, as a clear. The last
// answer is wrong, so an enemy still stands then; it withdraws.
TEST_F(DamagedBank, AShortStageSliceEndsTheStageWhenItsQuestionsRunOut) {
    useBank(30);
    startApp();
    openBattle(1, 1);
    ASSERT_EQ(battle()->stageSlice().size(), 5u);
    for (int question = 1; question <= 5; ++question) {
        ASSERT_TRUE(waitForQuestion()) << question;
        answer(question < 5);
    }
    EXPECT_EQ(battle()->rowsLeft(), 0u);
    EXPECT_EQ(battle()->slotsLeft(), 13);
    EXPECT_FALSE(waitForQuestion());
    ASSERT_TRUE(battle()->cleared());
    EXPECT_EQ(battle()->enemy(), nullptr);
    EXPECT_EQ(battle()->heroHP(), 2);
    EXPECT_EQ(stars(1, 1), 2);
    ASSERT_TRUE(waitUntil([this] { return !arrivals.empty(); }, 3000));
    EXPECT_EQ(arrivals[0].scene, "countrychooser");
}

// No question at all: the player is told, and no enemy comes; back still leaves.
TEST_F(DamagedBank, AnEmptyStageSliceIsToldAndStartsNoFight) {
    useBank(0);
    startApp();
    openBattle(1, 1);
    harness.run("wait 100\nexpect alert エラー\nalert 1\nwait 4000");
    EXPECT_EQ(battle()->enemy(), nullptr);
    EXPECT_EQ(battle()->spawnCount(), 0);
    EXPECT_FALSE(battle()->cleared());
    EXPECT_TRUE(statistics().empty());
    harness.run("tap backbtn\nwait 400\nexpect scene countrychooser");
}

}  // namespace
}  // namespace maros

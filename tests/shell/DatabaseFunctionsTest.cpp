/*
 * Checks the high-score table against a database file in a temporary folder. DatabaseFunctions
 * takes no score argument: it reads the score through a callback bound to a local variable, so a
 * test sets that variable first and then stores a row with resetWithNewName or asks about it with
 * checkScores. The parameterised cases pin down which scores enter, and the last test follows rows
 * through listing, reopening and deletion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/databaseFunctions.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

using Value = DatabaseFunctions::Value;

struct ScoreCase {
    const char* name;
    std::vector<double> stored;
    double score;
    bool enters;
};

class HighScoreRule : public testing::TestWithParam<ScoreCase> {};

TEST_P(HighScoreRule, ChecksTheBestThree) {
    const ScoreCase& c = GetParam();
    test::TempDir folder(std::string("scores-") + c.name);
    double score = 0;
    DatabaseFunctions scores(folder.path() / "scores.db", [&score] { return score; });
    ASSERT_TRUE(scores.isOpen());
    for (double stored : c.stored) {
        // The callback captures score by reference, so it must hold the stored value before the
        // call that writes the row.
        score = stored;
        scores.resetWithNewName("p");
    }
    score = c.score;
    EXPECT_EQ(scores.checkScores(), c.enters);
}

// The cases fit one rule: with fewer than three rows any score enters, otherwise it must beat the
// third best or reach the second. So 6 fails against 10, 8, 6 but enters against 10, 6, 6. A score
// of 6.2 counts as 7.
INSTANTIATE_TEST_SUITE_P(Cases, HighScoreRule,
                         testing::Values(ScoreCase{"empty", {}, 0, true},
                                         ScoreCase{"twoRows", {9, 9}, 0, true},
                                         ScoreCase{"belowThird", {10, 8, 6}, 6, false},
                                         ScoreCase{"beatsThird", {10, 8, 6}, 7, true},
                                         ScoreCase{"reachesSecond", {10, 8, 6}, 8, true},
                                         ScoreCase{"equalsThirdAndSecond", {10, 6, 6}, 6, true},
                                         ScoreCase{"belowThirdOfTies", {10, 6, 6}, 5, false},
                                         ScoreCase{"onlyBestThreeCount", {10, 8, 6, 5}, 5, false},
                                         ScoreCase{"roundedUp", {10, 8, 6}, 6.2, true}),
                         [](const testing::TestParamInfo<ScoreCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HighScores, ListsTheBestThreeAsTypedAndKeepsThemAcrossConnections) {
    test::TempDir folder("scores-list");
    double score = 0;
    // Quotes and a semicolon in the name must come back unchanged and must not end the SQL
    // statement.
    const std::string hostile = "O'Brien\"; DROP TABLE scorest; --";
    {
        DatabaseFunctions scores(folder.path() / "scores.db", [&score] { return score; });
        EXPECT_EQ(scores.populateScoresFN(), std::vector<Value>{});
        for (const auto& [name, value] : std::vector<std::pair<std::string, double>>{
                 {"a", 3}, {hostile, 6.2}, {"c", 5}, {"d", 1}}) {
            score = value;
            scores.resetWithNewName(name);
        }
    }
    DatabaseFunctions again(folder.path() / "scores.db", [&score] { return score; });
    // The list is flat, name then whole number, best first. 6.2 comes back as 7, and the fourth
    // score, 1, is left out.
    EXPECT_EQ(again.populateScoresFN(),
              (std::vector<Value>{hostile, 7LL, std::string("c"), 5LL, std::string("a"), 3LL}));
    again.deleteData();
    EXPECT_EQ(again.populateScoresFN(), std::vector<Value>{});
    score = 0;
    EXPECT_TRUE(again.checkScores());
}

}  // namespace
}  // namespace maros

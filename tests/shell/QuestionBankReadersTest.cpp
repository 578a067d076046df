/*
 * Runs the four question bank readers on small databases that QuestionBankFixture builds in a
 * scratch folder, and on missing, broken or wrongly shaped ones. Fixture questions carry their
 * table and row number in the text, so a result shows where each record came from and in what
 * order. The readers report trouble through the log, which the fixture collects in errors; the
 * tests therefore check both the returned list and that record. Tests that prepare SQL check
 * failures first, since the fixture only notes its own SQL faults there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "shell/Category.h"
#include "shell/QuestionBankFixture.h"
#include "shell/QuestionBankKeys.h"
#include "shell/questionsDB.h"
#include "shell/questionsDBADV.h"
#include "shell/questionsDBgakushuu.h"
#include "shell/setumeiDB.h"

namespace maros {
namespace {

using testing::QuestionBankFixture;

// The table a fixture row came from: its question is "<table>-<row>".
std::string tableOf(const QuestionRecord& record) {
    return record.questionJP.substr(0, record.questionJP.find('-'));
}

// Six tables of 40 rows each, as in test.db but small.
class ReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each call adds one table to the same file, so db ends up with the same path every time.
        for (const char* table : {"doushi", "jodoushi", "joshi", "keigo", "keiyoushi", "tango"}) {
            db = fixture.addTable("test.db", table, 40);
        }
        // Without this check a fault in the set-up SQL would show up later as a puzzling reader
        // failure.
        ASSERT_TRUE(fixture.failures.empty());
    }
    QuestionBankFixture fixture;
    std::string db;
    // The fixed seed keeps the draws the same from run to run.
    Random random{7};
};

// Starts from a default TestFlags and sets only the given categories.
TestFlags on(std::initializer_list<Category> categories) {
    TestFlags flags;
    for (Category category : categories) {
        flags[category] = true;
    }
    return flags;
}

struct DrawCase {
    const char* name;
    int count;
    TestFlags flags;
    std::vector<std::string> cycle;  // qtype of draws 1, 2, ... repeating
    // Expected number of draws per table; it has to add up to count.
    std::map<std::string, int> shares;
};

// GoogleTest calls this to describe the parameter in its output; otherwise it would print the raw
// bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class TestDrawExamples : public ReadersTest, public ::testing::WithParamInterface<DrawCase> {};

// The tables take turns, so each gets every k-th draw. For 32 draws over doushi, keigo and tango,
// doushi takes draws 1, 4, ... 31 and keigo 2, 5, ... 32, which is 11 each, and tango takes 3, 6,
// ... 30, which is 10.
TEST_P(TestDrawExamples, CyclesOverTheChosenTablesWithoutRepeats) {
    const DrawCase& c = GetParam();
    const auto result = questionsDB::populateWithQuestions(c.count, c.flags, db, random);
    ASSERT_EQ(result.size(), static_cast<std::size_t>(c.count));
    std::map<std::string, int> shares;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < result.size(); ++i) {
        EXPECT_EQ(result[i].qtype, c.cycle[i % c.cycle.size()]) << "draw " << i + 1;
        // The reported type must match the table that the question text names, so a record cannot
        // be labelled with another table's turn.
        EXPECT_EQ(tableOf(result[i]), result[i].qtype);
        // The first and last answers show that the answer columns stay with their question and
        // keep their order.
        EXPECT_EQ(result[i].an1JP, result[i].questionJP + "-a");
        EXPECT_EQ(result[i].an4JP, result[i].questionJP + "-d");
        // insert returns false in second when the question was already drawn.
        EXPECT_TRUE(seen.insert(result[i].questionJP).second) << result[i].questionJP;
        ++shares[result[i].qtype];
    }
    // Comparing whole maps also catches draws from a table that was not chosen, since it would add
    // an extra key.
    EXPECT_EQ(shares, c.shares);
    EXPECT_TRUE(fixture.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    PartExamples, TestDrawExamples,
    ::testing::Values(
        DrawCase{"sixOfDoushi", 6, on({Category::doushi}), {"doushi"}, {{"doushi", 6}}},
        DrawCase{"thirtyTwoOverThree",
                 32,
                 on({Category::doushi, Category::keigo, Category::tango}),
                 {"doushi", "keigo", "tango"},
                 {{"doushi", 11}, {"keigo", 11}, {"tango", 10}}},
        DrawCase{"twelveAlternating",
                 12,
                 on({Category::jodoushi, Category::keiyoushi}),
                 {"jodoushi", "keiyoushi"},
                 {{"jodoushi", 6}, {"keiyoushi", 6}}},
        DrawCase{"jyoshiReadsJoshi", 6, on({Category::joshi}), {"joshi"}, {{"joshi", 6}}},
        DrawCase{"sixOverAll",
                 6,
                 on({Category::doushi, Category::jodoushi, Category::keiyoushi, Category::joshi,
                     Category::keigo, Category::tango}),
                 {"doushi", "jodoushi", "joshi", "keigo", "keiyoushi", "tango"},
                 {{"doushi", 1},
                  {"jodoushi", 1},
                  {"joshi", 1},
                  {"keigo", 1},
                  {"keiyoushi", 1},
                  {"tango", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// List j of k receives ceil((count - j + 1) / k) draws, for every test length.
TEST(TestDrawShares, FollowTheVisitingOrderForOneToSixTables) {
    Random random(3);
    for (std::size_t k = 1; k <= 6; ++k) {
        // Each list below has 40 rows, more than the longest test of 32, so even a single list
        // never runs out and the shares depend on the visiting order alone.
        for (int count : {6, 12, 24, 32}) {
            std::vector<std::vector<QuestionRecord>> lists(k);
            for (std::size_t j = 0; j < k; ++j) {
                for (int r = 0; r < 40; ++r) {
                    // The last field, the qtype, holds the list number, which the counting below
                    // turns back into an index.
                    lists[j].push_back({std::to_string(j) + "-" + std::to_string(r), "", "", "", "",
                                        std::to_string(j)});
                }
            }
            const auto result = questionsDB::drawQuestions(lists, count, random);
            ASSERT_EQ(result.size(), static_cast<std::size_t>(count));
            std::vector<int> shares(k, 0);
            for (const auto& record : result) {
                ++shares[std::stoul(record.qtype)];
            }
            for (std::size_t j = 1; j <= k; ++j) {
                // Adding k - 1 makes the whole-number division round up. For k 4 and count 6, j 1
                // gives 9 / 4 = 2 and j 3 gives 7 / 4 = 1, so the shares are 2, 2, 1, 1. The
                // unsigned subtraction cannot wrap, as count is at least 6 and j at most 6.
                const int expected = static_cast<int>((count - j + 1 + k - 1) / k);
                EXPECT_EQ(shares[j - 1], expected) << "k " << k << " count " << count << " j " << j;
            }
        }
    }
}

TEST(TestDrawShares, DrawsEveryRowOfAListWithEqualChance) {
    Random random(11);
    std::vector<std::vector<QuestionRecord>> lists(1);
    for (int r = 0; r < 4; ++r) {
        lists[0].push_back({std::to_string(r), "", "", "", "", "t"});
    }
    std::map<std::string, int> firsts;
    for (int trial = 0; trial < 4000; ++trial) {
        // One draw per trial from the same four rows, so each trial has to find all of them
        // available again.
        ++firsts[questionsDB::drawQuestions(lists, 1, random)[0].questionJP];
    }
    // A row that never came up would be missing from the map and skipped by the loop below, so the
    // number of rows is checked first.
    ASSERT_EQ(firsts.size(), 4u);
    for (const auto& [question, times] : firsts) {
        // 4000 trials over 4 rows give 1000 each on average with a standard deviation of about 27,
        // so a margin of 150 leaves ample room for chance.
        EXPECT_NEAR(times, 1000, 150) << question;
    }
}

TEST_F(ReadersTest, ShortTableHandsItsShareToTheOtherChosenTables) {
    // Leaves doushi-1 to doushi-3, fewer than the 6 draws that would be its share of 12.
    fixture.exec("test.db", "DELETE FROM doushi WHERE rowid > 3;");
    const auto result =
        questionsDB::populateWithQuestions(12, on({Category::doushi, Category::keigo}), db, random);
    ASSERT_EQ(result.size(), 12u);
    std::set<std::string> seen;
    int doushi = 0;
    for (const auto& record : result) {
        EXPECT_TRUE(seen.insert(record.questionJP).second) << record.questionJP;
        doushi += record.qtype == "doushi";
    }
    // doushi gives all it has, so keigo must supply the other 9 draws.
    EXPECT_EQ(doushi, 3);
    // The first five draws still alternate; doushi runs out at draw 5.
    EXPECT_EQ(result[0].qtype, "doushi");
    // Index i is draw i + 1: even indexes are doushi's turns for as long as it has rows.
    EXPECT_EQ(result[1].qtype, "keigo");
    EXPECT_EQ(result[4].qtype, "doushi");
    // Draw 7 would be doushi's turn, but its rows are used up and keigo steps in.
    EXPECT_EQ(result[6].qtype, "keigo");
}

TEST_F(ReadersTest, RowsRepeatOnlyOnceEveryChosenTableIsExhausted) {
    // Two rows remain in doushi and none in tango, so a test of 6 cannot be filled without
    // repeats.
    fixture.exec("test.db", "DELETE FROM doushi WHERE rowid > 2; DELETE FROM tango;");
    const auto result =
        questionsDB::populateWithQuestions(6, on({Category::doushi, Category::tango}), db, random);
    ASSERT_EQ(result.size(), 6u);
    // Both rows have to be used before either comes again.
    EXPECT_NE(result[0].questionJP, result[1].questionJP);
    std::map<std::string, int> times;
    for (const auto& record : result) {
        EXPECT_EQ(record.qtype, "doushi");
        ++times[record.questionJP];
    }
    // Six draws over two rows mean three full rounds, so each row appears exactly three times and
    // not just six in total.
    EXPECT_EQ(times, (std::map<std::string, int>{{"doushi-1", 3}, {"doushi-2", 3}}));
}

TEST_F(ReadersTest, DrawOverEmptyTablesGivesNothing) {
    fixture.exec("test.db", "DELETE FROM keigo;");
    EXPECT_TRUE(questionsDB::populateWithQuestions(6, on({Category::keigo}), db, random).empty());
    // Checked before the next two calls, so the error must come from choosing a table without
    // rows.
    EXPECT_FALSE(fixture.errors.empty());
    // No category chosen, then a count of zero: both give an empty list, even though the database
    // has questions.
    EXPECT_TRUE(questionsDB::populateWithQuestions(6, {}, db, random).empty());
    EXPECT_TRUE(questionsDB::populateWithQuestions(0, on({Category::doushi}), db, random).empty());
}

struct SliceCase {
    int n;
    int stage;
    int first;  // 1-based rows, both included; last < first for an empty slice
    int last;
};

void PrintTo(const SliceCase& c, std::ostream* os) {
    *os << "n " << c.n << " stage " << c.stage << " rows " << c.first << "-" << c.last;
}

class StageSliceExamples : public ::testing::TestWithParam<SliceCase> {};

TEST_P(StageSliceExamples, KeepsTheRowsOfTheStage) {
    const SliceCase& c = GetParam();
    QuestionBankFixture fixture;
    // addTable accepts 0 rows and then creates an empty table, which the cases with n 0 need.
    const std::string db = fixture.addTable("test.db", "keigo", c.n);
    const auto slice = questionsDBADV::populateWithQuestions(c.stage, "keigo", db);
    std::vector<std::string> expected;
    // For an empty slice last is below first, so the loop adds nothing and expected stays empty.
    for (int r = c.first; r <= c.last; ++r) {
        expected.push_back("keigo-" + std::to_string(r));
    }
    std::vector<std::string> got;
    for (const auto& record : slice) {
        got.push_back(record.questionJP);
        EXPECT_EQ(record.qtype, "keigo");
    }
    // Comparing the lists in sequence checks the stored order as well as which rows are returned.
    EXPECT_EQ(got, expected);
}

// The values fit first = floor((s - 1) * n / 6) + 1 and last = ceil(s * n / 6). For n 10 and stage
// 2 that is floor(1.67) + 1 = 2 and ceil(3.33) = 4. A table with one row gives that row to each
// stage, and an empty one gives 1 to 0, which holds nothing.
INSTANTIATE_TEST_SUITE_P(
    PartExamples, StageSliceExamples,
    ::testing::Values(SliceCase{12, 1, 1, 2}, SliceCase{12, 2, 3, 4}, SliceCase{12, 6, 11, 12},
                      SliceCase{10, 1, 1, 2}, SliceCase{10, 2, 2, 4}, SliceCase{10, 3, 4, 5},
                      SliceCase{10, 4, 6, 7}, SliceCase{10, 5, 7, 9}, SliceCase{10, 6, 9, 10},
                      SliceCase{1, 1, 1, 1}, SliceCase{1, 4, 1, 1}, SliceCase{1, 6, 1, 1},
                      SliceCase{0, 1, 1, 0}, SliceCase{0, 6, 1, 0}, SliceCase{108, 6, 91, 108}));

// Every slice holds a row, the slices cover the table in order, and neighbours share one row
// exactly when s * n / 6 is not whole.
TEST(StageSliceBounds, CoverTheTableForAnySize) {
    // Starts at 1 because an empty table has empty slices, which would break the check that first
    // is at most last.
    for (std::size_t n = 1; n <= 500; ++n) {
        EXPECT_EQ(questionsDBADV::stageSliceBounds(1, n).first, 1u);
        EXPECT_EQ(questionsDBADV::stageSliceBounds(6, n).last, n);
        for (int s = 1; s <= 6; ++s) {
            const auto slice = questionsDBADV::stageSliceBounds(s, n);
            EXPECT_LE(slice.first, slice.last) << n << " " << s;
            // Stage 6 has no following slice to compare with.
            if (s < 6) {
                const auto next = questionsDBADV::stageSliceBounds(s + 1, n);
                const bool whole = (s * n) % 6 == 0;
                // With n 12 and stage 1, 12 / 6 is whole: the slice ends at row 2 and the next
                // begins at 3. With n 10, 10 / 6 is not whole: the slice ends at row 2 and the
                // next begins there too.
                EXPECT_EQ(next.first, whole ? slice.last + 1 : slice.last) << n << " " << s;
            }
        }
    }
}

TEST(StageSliceBounds, OutOfRangeStagesAndUnknownTablesGiveNothing) {
    QuestionBankFixture fixture;
    const std::string db = fixture.addTable("test.db", "tango", 12);
    EXPECT_TRUE(questionsDBADV::populateWithQuestions(0, "tango", db).empty());
    EXPECT_TRUE(questionsDBADV::populateWithQuestions(7, "tango", db).empty());
    EXPECT_TRUE(questionsDBADV::populateWithQuestions(1, "tango; DROP TABLE tango", db).empty());
    // Each of the three refused calls logs exactly one error.
    EXPECT_EQ(fixture.errors.size(), 3u);
    // The table still has its 12 rows, two per stage, so the DROP text passed as a table name was
    // not run. This call comes after the error count, which covers the refused calls only.
    EXPECT_EQ(questionsDBADV::populateWithQuestions(1, "tango", db).size(), 2u);
}

class StudyReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The three subcategories repeat down the rows, so doushi gets rows 1, 4 and 7, meishi 2,
        // 5 and 8, and other 3, 6 and 9.
        db = fixture.addTable("test.db", "tango", 9, {"doushi", "meishi", "other"});
        // Cards of different keys are interleaved, so a test sees both whether the key filters
        // them and whether the stored order is kept.
        fixture.exec("test.db",
                     "CREATE TABLE SETSUMEI (front TEXT, back TEXT, CATEGORY TEXT);"
                     "INSERT INTO SETSUMEI VALUES ('d1','b1','doushiyodan'),"
                     "('t1','b2','tangodoushi'),('y2','b3','doushiyodan'),"
                     "('t2','b4','tangodoushi'),('k','b5','keiyoushikeiyoushi');");
        ASSERT_TRUE(fixture.failures.empty());
    }
    QuestionBankFixture fixture;
    std::string db;
};

TEST_F(StudyReadersTest, QuestionsOfOneSubcategoryInStoredOrder) {
    const auto rows = questionsDBgakushuu::populateWithQuestions("tango", "doushi", db);
    std::vector<std::string> got;
    for (const auto& record : rows) {
        got.push_back(record.questionJP);
        // This reader leaves qtype empty, unlike the draw and stage readers, which put the table
        // name there.
        EXPECT_EQ(record.qtype, "");
    }
    EXPECT_EQ(got, (std::vector<std::string>{"tango-1", "tango-4", "tango-7"}));
    // A known subcategory without rows is a normal empty result: nothing may be logged for it, as
    // the next check shows.
    EXPECT_TRUE(questionsDBgakushuu::populateWithQuestions("tango", "keiyou", db).empty());
    EXPECT_TRUE(fixture.errors.empty());
}

TEST_F(StudyReadersTest, ExplanationKeyIsTheTwoKeysJoined) {
    const auto tango = setumeiDB::populateWithQuestions("tango", "doushi", db);
    EXPECT_EQ(tango, (std::vector<ExplanationRecord>{{"t1", "b2"}, {"t2", "b4"}}));
    const auto yodan = setumeiDB::populateWithQuestions("doushi", "yodan", db);
    EXPECT_EQ(yodan, (std::vector<ExplanationRecord>{{"d1", "b1"}, {"y2", "b3"}}));
    // The same word can serve as table and subcategory; the joined key then simply holds it twice.
    EXPECT_EQ(setumeiDB::populateWithQuestions("keiyoushi", "keiyoushi", db).size(), 1u);
    EXPECT_TRUE(setumeiDB::populateWithQuestions("joshi", "fukujoshi", db).empty());
    EXPECT_TRUE(fixture.errors.empty());
}

TEST_F(StudyReadersTest, UnknownKeysAreNeverSpliced) {
    // The pairs cover SQL in the key, an unknown word, a real table that is not a category, a
    // trailing space and empty texts. Both readers must refuse all of them.
    const std::vector<std::pair<std::string, std::string>> keys{
        {"tango", "doushi' OR '1'='1"}, {"tango", "nothing"}, {"SETSUMEI", "doushi"},
        {"gakushuu", "doushi"},         {"tango", "yodan "},  {"", ""}};
    for (const auto& [kind, sub] : keys) {
        EXPECT_TRUE(questionsDBgakushuu::populateWithQuestions(kind, sub, db).empty()) << sub;
        EXPECT_TRUE(setumeiDB::populateWithQuestions(kind, sub, db).empty()) << sub;
    }
    // Six pairs through two readers give 12 errors, one for each refused call.
    EXPECT_EQ(fixture.errors.size(), 2 * keys.size());
}

TEST(QuestionBankKeys, TwentySixSubcategoriesOverSixCategories) {
    std::size_t total = 0;
    for (std::string_view category : QuestionBankKeys::categoryKeys) {
        EXPECT_TRUE(QuestionBankKeys::isCategoryKey(category));
        for (std::string_view key : QuestionBankKeys::subcategoriesOf(category)) {
            EXPECT_TRUE(QuestionBankKeys::isSubcategoryKey(key));
            ++total;
        }
    }
    EXPECT_EQ(total, 26u);
    // The keys have a fixed order, checked here by its first and last entries.
    EXPECT_EQ(QuestionBankKeys::subcategoriesOf("jodoushi").front(), "mizen");
    EXPECT_EQ(QuestionBankKeys::subcategoriesOf("tango").back(), "other");
    // Near misses of accepted keys, including a different romanisation and a capital letter:
    // matching is exact, and none may pass as either kind of key.
    for (std::string_view bad : {"jyoshi", "mizenkei", "kaku", "sonota", "", "Doushi"}) {
        EXPECT_FALSE(QuestionBankKeys::isCategoryKey(bad) ||
                     QuestionBankKeys::isSubcategoryKey(bad))
            << bad;
    }
}

// Every reader fails softly: an error in the log and an empty list.
struct BrokenCase {
    const char* name;
    const char* sql;  // run on a fresh database; nullptr leaves no file at all
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenDatabase : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDatabase, EveryReaderLogsAndReturnsNothing) {
    QuestionBankFixture fixture;
    // path() only builds the name, so without SQL the readers get a file that does not exist.
    std::string db = fixture.path("test.db");
    if (GetParam().sql != nullptr) {
        db = fixture.exec("test.db", GetParam().sql);
        ASSERT_TRUE(fixture.failures.empty());
    }
    Random random(1);
    EXPECT_TRUE(questionsDB::populateWithQuestions(6, on({Category::tango}), db, random).empty());
    EXPECT_TRUE(questionsDBADV::populateWithQuestions(1, "tango", db).empty());
    EXPECT_TRUE(questionsDBgakushuu::populateWithQuestions("tango", "doushi", db).empty());
    EXPECT_TRUE(setumeiDB::populateWithQuestions("tango", "doushi", db).empty());
    // At least one error per reader; a reader may log more than one for the same fault.
    EXPECT_GE(fixture.errors.size(), 4u);
    // An ordinary sqlite3_open creates a missing file, so the readers have to open the database in
    // a way that does not.
    EXPECT_FALSE(std::filesystem::exists(db) && GetParam().sql == nullptr)
        << "a reader created the missing database";
}

// In missingColumns the tables lack wrong3 and back but hold a row with a matching key, so the
// empty result there comes from the missing column and not from a lack of rows.
INSTANTIATE_TEST_SUITE_P(
    Failures, BrokenDatabase,
    ::testing::Values(
        BrokenCase{"missingFile", nullptr},
        BrokenCase{"missingTables", "CREATE TABLE other (a TEXT);"},
        BrokenCase{"missingColumns",
                   "CREATE TABLE tango (question TEXT, correct TEXT, wrong1 TEXT, wrong2 TEXT, "
                   "CATEGORY TEXT); INSERT INTO tango VALUES ('q','a','b','c','doushi');"
                   "CREATE TABLE SETSUMEI (front TEXT, CATEGORY TEXT);"
                   "INSERT INTO SETSUMEI VALUES ('f','tangodoushi');"},
        BrokenCase{"missingCategoryColumn",
                   "CREATE TABLE tango (question TEXT, correct TEXT, wrong1 TEXT, wrong2 TEXT);"
                   "CREATE TABLE SETSUMEI (front TEXT, back TEXT);"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenDatabase, NotADatabaseFile) {
    QuestionBankFixture fixture;
    const std::string db = fixture.path("test.db");
    std::FILE* file = std::fopen(db.c_str(), "wb");
    // SQLite reads the file header only when it first needs the content, so opening this file can
    // succeed and the error appears in a later call.
    std::fputs("question\tcorrect\nthis is no SQLite file at all, only text\n", file);
    std::fclose(file);
    EXPECT_TRUE(questionsDBADV::populateWithQuestions(2, "doushi", db).empty());
    EXPECT_FALSE(fixture.errors.empty());
}

TEST(NullCells, ReadAsEmptyTexts) {
    QuestionBankFixture fixture;
    // The extra note column shows that a table may have more columns than a reader needs.
    const std::string db = fixture.exec(
        "test.db",
        "CREATE TABLE joshi (question TEXT, correct TEXT, wrong1 TEXT, wrong2 TEXT, wrong3 TEXT, "
        "CATEGORY TEXT, note TEXT); INSERT INTO joshi VALUES ('q', NULL, 'b', NULL, 'd', "
        "'fukujoshi', 'ignored');"
        "CREATE TABLE SETSUMEI (front TEXT, back TEXT, CATEGORY TEXT);"
        "INSERT INTO SETSUMEI VALUES (NULL, 'back', 'joshifukujoshi');");
    ASSERT_TRUE(fixture.failures.empty());
    const auto questions = questionsDBgakushuu::populateWithQuestions("joshi", "fukujoshi", db);
    // The NULL answers become empty texts in their own places, so the other answers do not move
    // up. SQLite returns a null pointer for such cells, which must not reach a std::string
    // constructor.
    EXPECT_EQ(questions, (std::vector<QuestionRecord>{{"q", "", "b", "", "d", ""}}));
    const auto cards = setumeiDB::populateWithQuestions("joshi", "fukujoshi", db);
    EXPECT_EQ(cards, (std::vector<ExplanationRecord>{{"", "back"}}));
    // A NULL cell is not treated as an error.
    EXPECT_TRUE(fixture.errors.empty());
}

}  // namespace
}  // namespace maros

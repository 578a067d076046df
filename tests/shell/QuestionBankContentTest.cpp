/*
 * Opens the built question database read-only and checks that its content meets the limits the app
 * relies on: complete rows, known keys, distinct questions and answers, short texts and enough
 * rows per key. The fixture's rows() turns a query into optional texts, and the tests walk the
 * tables and keys listed in QuestionBankKeys, so the list and the database are checked against
 * each other. The stage check goes through questionsDBADV, which gets the path and not the
 * fixture's connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utf8.h>

#include <filesystem>
#include <map>
#include <set>

#include "shell/QuestionBankKeys.h"
#include "shell/questionsDBADV.h"

// The shipped question bank as the build made it from assets/testdb.
namespace maros {
namespace {

const std::string database = std::string(MAROS_RESOURCE_DIR) + "/test.db";

// Every category table ships with the app.
std::vector<std::string> shippedTables() {
    return {QuestionBankKeys::categoryKeys.begin(), QuestionBankKeys::categoryKeys.end()};
}

// Counts code points, not bytes: a kana takes three bytes in UTF-8, so size() would be far above
// the limits used below. Text that is not valid UTF-8 makes utf8::distance throw, which also fails
// the test.
std::size_t characters(const std::string& text) {
    return utf8::distance(text.begin(), text.end());
}

class ShippedBank : public ::testing::Test {
  protected:
    void SetUp() override {
        // Checked before opening so that a missing build output is reported with its path and not
        // just as an SQLite error code.
        ASSERT_TRUE(std::filesystem::exists(database)) << database << " was not built";
        ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // Runs even when SetUp stopped at an assertion; closing a null handle does nothing.
    void TearDown() override { sqlite3_close(db); }

    // Every row of sql as texts; NULL cells are kept apart as nullopt.
    std::vector<std::vector<std::optional<std::string>>> rows(const std::string& sql) {
        std::vector<std::vector<std::optional<std::string>>> out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        // A failed prepare leaves stmt null, so the loop is skipped, the caller gets no rows and
        // the failure is already recorded.
        while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            auto& row = out.emplace_back();
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // The returned pointer is only valid until the next step, so the text is copied
                // into the row at once.
                const auto* text = sqlite3_column_text(stmt, i);
                row.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text))
                                   : std::nullopt);
            }
        }
        sqlite3_finalize(stmt);
        return out;
    }

    sqlite3* db = nullptr;
};

TEST_F(ShippedBank, CategoryTablesAreCompleteAndSound) {
    const auto tables = shippedTables();
    // With no tables the loop below would pass without checking anything.
    ASSERT_FALSE(tables.empty());
    // A question is asked once in the whole bank, whatever its key and table.
    std::map<std::string, std::string> askedIn;
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        const auto all =
            rows("SELECT question, correct, wrong1, wrong2, wrong3, CATEGORY FROM " + table);
        // 108 rows split over six stages give 18 each, the number the stage check further down
        // asks for.
        EXPECT_GE(all.size(), 108u);
        std::map<std::string, int> perKey;
        for (std::size_t r = 0; r < all.size(); ++r) {
            const auto& row = all[r];
            const std::string where =
                "row " + std::to_string(r + 1) + " " + row[0].value_or("NULL");
            bool complete = true;
            for (const auto& cell : row) {
                complete = complete && cell.has_value() && !cell->empty();
            }
            // This has to be fatal: the checks below dereference the cells, which is undefined for
            // a nullopt.
            ASSERT_TRUE(complete) << where << ": empty or NULL cell";
            const auto keys = QuestionBankKeys::subcategoriesOf(table);
            EXPECT_NE(std::find(keys.begin(), keys.end(), *row[5]), keys.end()) << where;
            ++perKey[*row[5]];
            // The set merges equal answers, so a size of 4 means that all four differ.
            const std::set<std::string> answers{*row[1], *row[2], *row[3], *row[4]};
            EXPECT_EQ(answers.size(), 4u) << where << ": answers not all different";
            // When the question is already known, emplace keeps the old entry, so first->second
            // names the table that asked it earlier.
            const auto [first, fresh] = askedIn.emplace(*row[0], table);
            EXPECT_TRUE(fresh) << where << ": also asked in " << first->second;
            EXPECT_LE(characters(*row[0]), 65u) << where;
            for (int a = 1; a <= 4; ++a) {
                EXPECT_LE(characters(*row[a]), 17u) << where << ": answer " << *row[a];
                EXPECT_EQ(row[a]->find('\n'), std::string::npos)
                    << where << ": answers are one line";
            }
        }
        // Walks the known keys and not perKey, because a key without any question is absent from
        // the map and must count as 0.
        for (std::string_view key : QuestionBankKeys::subcategoriesOf(table)) {
            EXPECT_GE(perKey[std::string(key)], 12) << key;
        }
        // A battle asks up to 18 questions of its stage slice.
        for (int stage = 1; stage <= 6; ++stage) {
            EXPECT_GE(questionsDBADV::populateWithQuestions(stage, table, database).size(), 18u)
                << "stage " << stage;
        }
    }
}

TEST_F(ShippedBank, ExplanationCardsCoverEverySubcategory) {
    std::map<std::string, int> perKey;
    std::set<std::string> fronts;
    for (const auto& row : rows("SELECT front, back, CATEGORY FROM SETSUMEI")) {
        const std::string where = row[0].value_or("NULL");
        bool complete = true;
        for (const auto& cell : row) {
            complete = complete && cell.has_value() && !cell->empty();
        }
        ASSERT_TRUE(complete) << where << ": empty or NULL cell";
        // A card's CATEGORY is the table name and the subcategory joined, such as tango and doushi
        // giving tangodoushi.
        ++perKey[*row[2]];
        EXPECT_TRUE(fronts.insert(*row[0]).second) << where << ": repeated front";
        EXPECT_LE(characters(*row[0]), 120u) << where;
        EXPECT_LE(characters(*row[1]), 120u) << where;
    }
    std::size_t known = 0;
    for (const std::string& table : shippedTables()) {
        for (std::string_view key : QuestionBankKeys::subcategoriesOf(table)) {
            EXPECT_GE(perKey[table + std::string(key)], 3) << table << key;
            known += static_cast<std::size_t>(perKey[table + std::string(key)]);
        }
    }
    std::size_t total = 0;
    for (const auto& [key, count] : perKey) {
        total += static_cast<std::size_t>(count);
    }
    // Cards under a key that no table and subcategory pair forms are counted in total but not in
    // known, so one such card makes the sums differ.
    EXPECT_EQ(known, total) << "cards under a key no category screen sets";
}

}  // namespace
}  // namespace maros

/*
 * Runs the database builder on small TSV sources and checks both the report it returns and the
 * SQLite file it leaves. The fixture gives each test an empty folder: write() fills its src part,
 * build() turns that into test.db, and query() reads the result back as text. Faulty sources are
 * mostly a table of cases run by one parameterised test, which builds a good database first and
 * then a bad one over it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/testdb/TestdbBuilder.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

const char* const questionHeader = "question\tcorrect\twrong1\twrong2\twrong3\tCATEGORY\n";
const char* const cardHeader = "front\tback\tCATEGORY\n";

class TestdbBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Parameterised test names hold a '/', which must not become a subfolder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id and the test name keep tests that run side by side out of each other's
        // files.
        dir =
            fs::temp_directory_path() / ("maros_testdb_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "src");
        output = (dir / "test.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) {
        // Binary mode passes \r\n through as written. The temporary stream closes at the end of
        // the statement, so a following build() sees the whole text; writing a name again replaces
        // the file.
        std::ofstream(dir / "src" / name, std::ios::binary) << text;
    }
    TestdbBuilder::Report build() { return TestdbBuilder::build((dir / "src").string(), output); }

    // Every row of sql, cells joined by '|', rows by ';'.
    std::string query(const std::string& sql) {
        sqlite3* db = nullptr;
        // Read-only opening does not create a missing file, so a query without a built database
        // gives an empty string.
        sqlite3_open_v2(output.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string out;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* data, int n, char** cells, char**) {
                auto& text = *static_cast<std::string*>(data);
                for (int i = 0; i < n; ++i) {
                    // SQL NULL arrives as a null pointer, from which a std::string must not be
                    // made.
                    text += (i ? "|" : "") + std::string(cells[i] ? cells[i] : "NULL");
                }
                text += ";";
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }

    fs::path dir;
    std::string output;
};

TEST_F(TestdbBuilderTest, BuildsSevenTablesInFileOrder) {
    // This source holds a byte order mark, a comment, a blank line, a CRLF ending and a
    // backslash-n that becomes a line break. The long wrong3 of q1 keeps its key from being the
    // longest choice, which in one of two rows would exceed the 35 percent limit.
    write("doushi.tsv", std::string("\xEF\xBB\xBF") + questionHeader +
                            "# teacher's note\n\n"
                            "q2\tc\tw1\tw2\tw3\tshimoni\r\n"
                            "q1\tline\\nbreak\tw1\tw2\tlonger wrong3\tyodan\n");
    write("tango.tsv", std::string(questionHeader) + "t1\tc\tw1\tw2\tw3\tdoushi\n");
    // A card's key is the table name joined to the subcategory key: tango + doushi gives
    // tangodoushi.
    write("SETSUMEI-tango.tsv", std::string(cardHeader) + "tf\ttb\ttangodoushi\n");
    write("SETSUMEI-doushi.tsv",
          std::string(cardHeader) + "df2\tdb\tdoushiyodan\ndf1\tdb\tdoushikamiichi\n");
    const auto report = build();
    ASSERT_TRUE(report.ok) << (report.errors.empty() ? "" : report.errors.front());
    // Only tango, doushi and the cards have sources here; the other tables must exist all the
    // same, with their columns and no rows.
    EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              "SETSUMEI;doushi;jodoushi;joshi;keigo;keiyoushi;tango;");
    EXPECT_EQ(query("SELECT group_concat(name) FROM pragma_table_info('keigo')"),
              "question,correct,wrong1,wrong2,wrong3,CATEGORY;");
    EXPECT_EQ(query("SELECT group_concat(name) FROM pragma_table_info('SETSUMEI')"),
              "front,back,CATEGORY;");
    // q2 stands before q1 in the file and must stay so in the table.
    EXPECT_EQ(query("SELECT * FROM doushi"),
              "q2|c|w1|w2|w3|shimoni;q1|line\nbreak|w1|w2|longer wrong3|yodan;");
    // doushi's cards come first whatever order the files are read in.
    EXPECT_EQ(query("SELECT front, CATEGORY FROM SETSUMEI"),
              "df2|doushiyodan;df1|doushikamiichi;tf|tangodoushi;");
    EXPECT_EQ(query("SELECT count(*) FROM joshi"), "0;");
    EXPECT_FALSE(report.warnings.empty());  // the missing files are named
}

// name becomes part of the test's name, so it must suit an identifier. file also picks the header
// by its SETSUMEI prefix, and message need only be part of the error.
struct RejectCase {
    const char* name;
    const char* file;
    const char* text;  // after the header
    const char* message;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class TestdbRejects : public TestdbBuilderTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(TestdbRejects, NamesFileAndLineAndKeepsThePreviousDatabase) {
    // The first build leaves a database with the one question q. This row stays in place for
    // faults in other files, so keigo.tsv asking q again is a duplicate, while rows that must
    // avoid that clash use q2.
    write("doushi.tsv", std::string(questionHeader) + "q\tc\tw1\tw2\tw3\tyodan\n");
    ASSERT_TRUE(build().ok);
    const RejectCase& c = GetParam();
    const bool cards = std::string(c.file).starts_with("SETSUMEI");
    write(c.file, std::string(cards ? cardHeader : questionHeader) + "# note\n" + c.text);
    const auto report = build();
    EXPECT_FALSE(report.ok);
    ASSERT_EQ(report.errors.size(), 1u);
    const std::string& error = report.errors.front();
    EXPECT_NE(error.find(std::string(c.file) + ":3: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(query("SELECT question FROM doushi"), "q;");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TestdbRejects,
    ::testing::Values(
        RejectCase{"tooFewCells", "doushi.tsv", "q\tc\tw1\tw2\tyodan\n", "5 cells, expected 6"},
        RejectCase{"tooManyCells", "keigo.tsv", "q\tc\tw1\tw2\tw3\tsonkeigo\textra\n",
                   "7 cells, expected 6"},
        RejectCase{"emptyCell", "joshi.tsv", "q\tc\t\tw2\tw3\tkakujoshi\n", "empty cell wrong1"},
        RejectCase{"blankCell", "tango.tsv", "q\t\u3000\tw1\tw2\tw3\tmeishi\n",
                   "empty cell correct"},
        RejectCase{"otherTablesKey", "keiyoushi.tsv", "q2\tc\tw1\tw2\tw3\tyodan\n",
                   "unknown subcategory key \"yodan\""},
        RejectCase{"buttonNameNotKey", "jodoushi.tsv", "q2\tc\tw1\tw2\tw3\tmizenkei\n",
                   "unknown subcategory key \"mizenkei\""},
        RejectCase{"cardKeyWithoutCategory", "SETSUMEI-doushi.tsv", "f\tb\tyodan\n",
                   "unknown subcategory key \"yodan\""},
        RejectCase{"cardOfAnotherCategory", "SETSUMEI-doushi.tsv", "f\tb\ttangodoushi\n",
                   "unknown subcategory key \"tangodoushi\""},
        RejectCase{"cardEmptyBack", "SETSUMEI-joshi.tsv", "f\t\tjoshifukujoshi\n",
                   "empty cell back"},
        RejectCase{"invalidUtf8", "tango.tsv", "q\t\xFF\xFE\tw1\tw2\tw3\tmeishi\n",
                   "not valid UTF-8"},
        RejectCase{"questionAskedInAnotherTable", "keigo.tsv", "q\tc\tw1\tw2\tw3\tsonkeigo\n",
                   "the question is already asked at "},
        RejectCase{"keyAmongWrongChoices", "joshi.tsv", "q2\tc\tw1\tc\tw3\tkakujoshi\n",
                   "the key \"c\" is also wrong2"},
        RejectCase{"wrongChoiceTwice", "joshi.tsv", "q2\tc\tw1\tw3\tw3\tkakujoshi\n",
                   "wrong3 repeats wrong2"},
        RejectCase{"keyAlwaysLongest", "tango.tsv", "q2\tlonger\tw1\tw2\tw3\tmeishi\n",
                   "the key is the longest choice in 1 of 1 rows"},
        RejectCase{"markOnlyInKeys", "tango.tsv", "q2\t朝・夕\t朝夕方\t真夜中\t昼間に\tmeishi\n",
                   "\"・\" is in keys and in no wrong choice of the table (lines 3)"}),
    [](const auto& info) { return std::string(info.param.name); });

// 20 rows of which keyLongest have a key longer than each wrong choice; the key 「朝・夕」 of
// the first row shares its middle dot with a wrong choice of the last.
std::string tableWithLongestKeys(int keyLongest) {
    std::string text = questionHeader;
    for (int i = 0; i < 20; ++i) {
        // Row 0 has the longest key whatever the argument, and row 19 has a three-character wrong
        // choice, so the count is right for 1 to 19. The shared middle dot keeps the rule on marks
        // found only in keys from firing.
        const std::string key = i == 0 ? "朝・夕" : i < keyLongest ? "朝夕方" : "朝";
        const std::string lastWrong = i == 19 ? "昼・夜" : "昼間";
        text += "q" + std::to_string(i) + "\t" + key + "\t夕方\t夜中\t" + lastWrong + "\tmeishi\n";
    }
    return text;
}

TEST_F(TestdbBuilderTest, KeyMayBeTheLongestChoiceInAtMost35PercentOfRows) {
    // 7 of 20 is exactly 35 percent and passes; 8 of 20 is 40 percent and fails.
    write("tango.tsv", tableWithLongestKeys(7));
    const auto passing = build();
    EXPECT_TRUE(passing.ok) << (passing.errors.empty() ? "" : passing.errors.front());
    write("tango.tsv", tableWithLongestKeys(8));
    const auto failing = build();
    EXPECT_FALSE(failing.ok);
    ASSERT_EQ(failing.errors.size(), 1u);
    EXPECT_NE(failing.errors.front().find("tango.tsv:2: the key is the longest choice in 8 of 20"),
              std::string::npos)
        << failing.errors.front();
}

TEST_F(TestdbBuilderTest, RejectsAWrongHeader) {
    write("keigo.tsv",
          "question\tright\twrong1\twrong2\twrong3\tCATEGORY\nq\tc\tw1\tw2\tw3\tkenjougo\n");
    const auto report = build();
    EXPECT_FALSE(report.ok);
    ASSERT_FALSE(report.errors.empty());
    EXPECT_NE(report.errors.front().find("keigo.tsv:1: header"), std::string::npos);
    // Nothing was built earlier in this test, so a file here could only come from the failed
    // build.
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(TestdbBuilderTest, ReportsEveryFaultOfARun) {
    // q1 has an unknown key, q2 is sound and q3 has only two cells: two errors show that checking
    // goes on after a fault.
    write("doushi.tsv", std::string(questionHeader) +
                            "q1\tc\tw1\tw2\tw3\tnone\nq2\tc\tw1\tw2\tw3\tyodan\nq3\tc\n");
    const auto report = build();
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.errors.size(), 2u);
    EXPECT_FALSE(fs::exists(output));
}

}  // namespace
}  // namespace maros

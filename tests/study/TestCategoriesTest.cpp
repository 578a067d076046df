/*
 * Checks the table of test categories: its order and stored names, lookup by key, the link from a
 * row to its flag, and the tally of question records. One category can be spelled differently as
 * key, flag, counter and button, so the names are compared with literal strings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/QuestionRecord.h"
#include "study/TestCategories.h"

namespace maros {
namespace {

TEST(TestCategories, EachCategoryDerivesItsStoredNames) {
    struct Row {
        const char* key;
        const char* right;
        const char* wrong;
        const char* label;
        const char* on;
        const char* off;
    };
    const Row expected[] = {
        {"doushi", "doshiTSTc", "doshiTSTw", "動詞: ", "doushiBTN", "doushiBTNoff"},
        {"jodoushi", "jodoshiTSTc", "jodoshiTSTw", "助動詞: ", "jyodoushiBTN", "jyodoushiBTNoff"},
        {"keiyoushi", "keyoshiTSTc", "keyoshiTSTw", "形容詞: ", "keyoushiBTN", "keyoushiBTNoff"},
        {"joshi", "joshiTSTc", "joshiTSTw", "助詞: ", "jyoshiBTN", "jyoushiBTNoff"},
        {"keigo", "keigoTSTc", "keigoTSTw", "敬語: ", "keigoBTN", "keigoBTNoff"},
        {"tango", "tangoTSTc", "tangoTSTw", "単語: ", "tangoBTN", "tangoBTNoff"},
    };
    const auto& rows = TestCategories::rows();
    // The loop runs to rows.size() but also indexes expected, so a longer table must stop here
    // before it reads past the array.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(TestCategories::rightCounter(rows[i]), expected[i].right);
        EXPECT_EQ(TestCategories::wrongCounter(rows[i]), expected[i].wrong);
        EXPECT_EQ(rows[i].label, expected[i].label);
        EXPECT_EQ(rows[i].toggleOn, expected[i].on);
        EXPECT_EQ(rows[i].toggleOff, expected[i].off);
        // Compares addresses: byKey has to return the element inside rows() itself, not a copy of
        // it.
        EXPECT_EQ(TestCategories::byKey(expected[i].key), &rows[i]);
    }
    EXPECT_EQ(TestCategories::byKey("jyoshi"), nullptr);
    EXPECT_EQ(TestCategories::byKey(""), nullptr);
}

TEST(TestCategories, ParticlesUseTheJyoshiFlagAndCount) {
    const TestCategory* particles = TestCategories::byKey("joshi");
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->category, Category::joshi);
    EXPECT_EQ(categoryNames(Category::joshi).flag, "jyoshi");
    TestFlags flags;
    // Set by category and read back by name: both must reach the same flag, and the keiyoushi flag
    // must stay false.
    flags[particles->category] = true;
    EXPECT_TRUE(flags.jyoshi());
    EXPECT_FALSE(flags.keiyoushi());
    EXPECT_EQ(TestCategories::byKey("keiyoushi")->category, Category::keiyoushi);
    // The flag's spelling is no key, so this lookup finds nothing although the category exists.
    EXPECT_EQ(categoryByKey("jyoshi"), std::nullopt);
}

TEST(TestCategories, TallyCountsRecordsByQtype) {
    auto record = [](const char* qtype) { return QuestionRecord{"q", "a", "b", "c", "d", qtype}; };
    // Only four of the six records count: the empty qtype and jyoshi match no key and are skipped
    // without an error, so the particles stay at 2, not 3.
    const std::vector<QuestionRecord> records{record("joshi"),  record("joshi"), record("tango"),
                                              record("doushi"), record(""),      record("jyoshi")};
    CategoryCounts expected;
    expected.jyoshi() = 2;
    expected.tango() = 1;
    expected.doushi() = 1;
    EXPECT_EQ(TestCategories::tally(records), expected);
    EXPECT_EQ(TestCategories::tally(std::vector<QuestionRecord>{}), CategoryCounts{});
}

}  // namespace
}  // namespace maros

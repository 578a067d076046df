/*
 * Checks the statistics page in two steps: first the plain list of text lines built from a user
 * record, without any app, then the screen that shows this list in a scroll view, reached by taps
 * through the save slots and the mode menu on two device shapes. Both steps number the lines from
 * 1 to 37, so line k is lines[k - 1] in the list and "statline" + k on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "scenario/AppHarness.h"
#include "shell/UserStore.h"
#include "shell/statistics.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

TEST(StatisticsLines, ANewUserShowsItsNameThenZeroEverywhere) {
    const std::vector<std::string> lines = Statistics::lines(UserStore::newUser("はなこ", 1));
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[0], "はなこ");
    for (int k = 2; k <= 37; ++k) {
        const std::string& line = lines[static_cast<std::size_t>(k - 1)];
        // Blank lines fall on 2, 10, 14 and then every fourth from 18 to 34. That leaves the name
        // and 28 counter lines, the last block being 35 to 37.
        const bool separator = k == 2 || k == 10 || k == 14 || (k >= 18 && (k - 18) % 4 == 0);
        if (separator) {
            EXPECT_EQ(line, "") << k;
        } else {
            // The colon belongs to the check: a line ending in "：10" also ends in 0 but would
            // fail.
            EXPECT_TRUE(line.ends_with("：0")) << k << ": " << line;
        }
    }
}

TEST(StatisticsLines, CountersAndProgressOfAPreparedRecord) {
    Json user = UserStore::newUser("たろう", 0);
    for (int stage = 1; stage <= 6; ++stage) {
        UserStore::raiseStars(user, 1, stage, 2);
    }
    for (int stage = 1; stage <= 4; ++stage) {
        UserStore::raiseStars(user, 2, stage, 1);
    }
    // Replaces the whole statistics object, so counters not named here are absent and have to
    // count as 0. The string "3" must count as 0 too.
    user["statistics"] = {{"keyoshiTSTc", 5},   {"correctanswersADV", 12}, {"wronganswersADV", "3"},
                          {"teststakenTST", 2}, {"doshiTSTc", 4},          {"doshiTSTw", 3}};
    const std::vector<std::string> lines = Statistics::lines(user);
    const std::vector<std::pair<int, std::string>> expected{
        {3, "冒険での正解数：12"},
        {4, "冒険での不正解数：0"},  // a counter of the wrong kind
        {8, "取り戻した秘巻の数：1"},
        {9, "クリアした地域の数：10"},
        {11, "テストを受けた回数：2"},
        {15, "動詞問題を受けた回数：7"},
        {16, "正解数：4"},
        {17, "不正解数：3"},
        {23, "形容詞問題を受けた回数：5"},
        {24, "正解数：5"},
        {25, "不正解数：0"},
        {37, "不正解数：0"}};
    for (const auto& [k, text] : expected) {
        EXPECT_EQ(lines[static_cast<std::size_t>(k - 1)], text) << k;
    }
}

// The parameter is the device name given to the harness, so the same checks run on each screen
// shape.
class StatisticsShapes : public testing::TestWithParam<const char*> {};

TEST_P(StatisticsShapes, TheListScrollsVerticallyWithRoomAfterTheLastLine) {
    test::AppHarness harness(std::string("statistics-") + GetParam());
    Json store = UserStore::emptyStore();
    store["user1"] = UserStore::newUser("はなこ", 1);
    harness.writeDocument("users.json", store);
    harness.start(GetParam());
    harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
    harness.run("tap btn_stats\nwait 400\nexpect scene statistics\nexpect text はなこ");
    auto* screen = dynamic_cast<Statistics*>(harness.engine().scenes().currentScene());
    ASSERT_NE(screen, nullptr);
    ScrollView* scroll = screen->scrollView().get();
    ASSERT_NE(scroll, nullptr);
    const double scaling = harness.app().globals.fit().scaling;
    const auto* name = dynamic_cast<const Text*>(scroll->content().findByName("statline1"));
    const auto* last = dynamic_cast<const Text*>(scroll->content().findByName("statline37"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_DOUBLE_EQ(name->fontSize(), 130 * scaling);
    EXPECT_DOUBLE_EQ(last->fontSize(), 80 * scaling);
    // The position is the same on both devices, while the font sizes above follow the device's
    // scaling.
    EXPECT_DOUBLE_EQ(last->y, 3800);
    // The scrollable height ends 200 units below the last line.
    EXPECT_NEAR(scroll->maxScroll() + scroll->viewHeight(),
                last->y + last->height() / 2 + Statistics::bottomSpace, 1.0);
    // Far beyond the end on purpose: the position must stop at the maximum.
    scroll->scrollTo(1e9);
    EXPECT_NEAR(scroll->scrollY(), scroll->maxScroll(), 1e-9);
    harness.run("tap back\nwait 400\nexpect scene modemenucontroller");
    // Opening and leaving the page must leave the stored document as it was written.
    EXPECT_EQ(harness.readDocument("users.json"), store);
}

INSTANTIATE_TEST_SUITE_P(Devices, StatisticsShapes, testing::Values("tablet", "tallphone"));

}  // namespace
}  // namespace maros

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "scenario/StudyScenario.h"

namespace maros {
namespace {

// The favourites test, opened from the favourites list of all favourites.
class FavouritesTestScenario : public test::StudyScenario {
  protected:
    static Json three() {
        Json favourites = FavouriteStore::emptyFavourites();
        favourites["u1"] =
            Json::array({entry("keigo", "k1", "K1", "k1"), entry("tango", "t1", "T1", "t1"),
                         entry("keigo", "k2", "K2", "k2")});
        return favourites;
    }
    std::string fileText(const std::string& name) {
        std::ifstream in(harness.documents() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    KiniiriTest* test() { return screen<KiniiriTest>(); }
    int tileShowing(const std::string& text) {
        for (int i = 0; i < QuestionPanel::tileCount; ++i) {
            if (test()->panel().answerText(i)->text() == text) {
                return i;
            }
        }
        ADD_FAILURE() << "no tile shows " << text;
        return 0;
    }
    void tapTile(int tile) { harness.run("tap anTile" + std::to_string(tile + 1)); }
};

// Every favourite once, counted 1/3 to 3/3, its BACK the right answer; a wrong answer crosses
// the touched tile and circles BACK's. 700 ms after the last release the favourites list
// fades in, and neither stored file changed.
TEST_F(FavouritesTestScenario, AsksEachFavouriteOnceAndReturnsAfterTheLast) {
    startAtStudyMenu("tablet", three());
    harness.run("tap kiniiri\nwait 400\ntap test\nwait 400\nexpect scene kiniiritest");
    const std::string users = fileText("users.json");
    const std::string favourites = fileText("kiniiri.json");
    harness.run("wait 1200");  // made at 0: the first question rests at 1500
    std::set<std::string> asked;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(test()->current(), nullptr);
        const FavouriteEntry entry = *test()->current();
        EXPECT_EQ(test()->panel().counterText()->text(), std::to_string(k) + "/3");
        EXPECT_EQ(test()->panel().questionText()->text(), entry.FRONT);
        asked.insert(entry.FRONT);
        const int right = tileShowing(entry.BACK);
        EXPECT_TRUE(test()->panel().isRight(right));
        if (k == 2) {
            const int wrong = tileShowing(entry.WRONG2);
            tapTile(wrong);
            EXPECT_EQ(test()->panel().cross()->alpha, 1.0);
            EXPECT_EQ(test()->panel().cross()->x, test()->panel().tile(wrong)->x);
            EXPECT_EQ(test()->panel().circle()->y, test()->panel().tile(right)->y);
        } else {
            tapTile(right);
            EXPECT_EQ(test()->panel().circle()->y, test()->panel().tile(right)->y);
        }
        if (k < 3) {
            harness.run("wait 1250");
        }
    }
    EXPECT_EQ(asked, (std::set<std::string>{"k1", "t1", "k2"}));
    harness.run("wait 650\nexpect scene kiniiritest\nwait 50\nexpect scene flipscreenkiniiri");
    harness.run("wait 900");
    EXPECT_EQ(fileText("users.json"), users);
    EXPECT_EQ(fileText("kiniiri.json"), favourites);
}

// With no favourites nothing is asked, and the favourites list comes back about 1000 ms after
// the test was made.
TEST_F(FavouritesTestScenario, EmptyListReturnsAfterASecond) {
    startAtStudyMenu();
    harness.run("tap kiniiri\nwait 400");
    harness.engine().scenes().gotoScene("kiniiritest", "fade", 300);
    harness.run("wait 950\nexpect scene kiniiritest");
    EXPECT_EQ(test()->panel().questionText()->text(), "");
    harness.run("wait 100\nexpect scene flipscreenkiniiri");
}

// Back leaves at once and only once: pressed while the last answer's step is pending, that step
// no longer opens the list a second time.
TEST_F(FavouritesTestScenario, BackLeavesOnce) {
    Json favourites = FavouriteStore::emptyFavourites();
    favourites["u1"].push_back(entry("keigo", "k1", "K1"));
    startAtStudyMenu("tablet", favourites);
    harness.run("tap kiniiri\nwait 400\ntap test\nwait 400\nwait 1200");
    int shows = 0;
    harness.engine().scenes().registerScene("flipscreenkiniiri", [&shows] {
        struct Counting : Scene {
            explicit Counting(int& shows) : shows(shows) {}
            void show(const SceneEvent& event) override {
                shows += event.phase == ScenePhase::Will ? 1 : 0;
            }
            int& shows;
        };
        return std::make_unique<Counting>(shows);
    });
    tapTile(tileShowing("K1"));
    harness.run("wait 300\ntap backBTN\nwait 2000\nexpect scene flipscreenkiniiri");
    EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace maros

namespace maros {
namespace {

class DamagedFavouriteScenario : public test::StudyScenario {};

// A favourite whose texts are missing (written by hand, or from an empty cell) shows "" in
// the list and in the test, and is asked like any other.
TEST_F(DamagedFavouriteScenario, MissingTextsShowEmpty) {
    Json favourites = FavouriteStore::emptyFavourites();
    favourites["u1"].push_back({{"category", "keigo"}, {"FRONT", "問い"}, {"WRONG1", "誤1"}});
    startAtStudyMenu("tablet", favourites);
    harness.run("tap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    ASSERT_EQ(list().cards().size(), 1u);
    EXPECT_EQ(card(1).backText()->text(), "");
    harness.run("tap test\nwait 400\nwait 1200\nexpect scene kiniiritest");
    const KiniiriTest* test = screen<KiniiriTest>();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->panel().questionText()->text(), "問い");
    int empty = 0;
    for (int i = 0; i < QuestionPanel::tileCount; ++i) {
        empty += test->panel().answerText(i)->text().empty() ? 1 : 0;
    }
    EXPECT_EQ(empty, 3);  // BACK, WRONG2 and WRONG3
    harness.run("tap anTile1\nwait 800\nexpect scene flipscreenkiniiri");
}

}  // namespace
}  // namespace maros

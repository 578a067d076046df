#include <gtest/gtest.h>

#include <string>

#include "engine/display/Text.h"
#include "scenario/StudyScenario.h"

namespace maros {
namespace {

class FavouritesListScenario : public test::StudyScenario {
  protected:
    // Three keigo favourites and two tango ones, interleaved; another user's list.
    static Json mixed() {
        Json favourites = FavouriteStore::emptyFavourites();
        favourites["u1"] = Json::array({entry("keigo", "k1", "K1"), entry("tango", "t1", "T1"),
                                        entry("keigo", "k2", "K2"), entry("keigo", "k3", "K3"),
                                        entry("tango", "t2", "T2")});
        favourites["u2"] = Json::array({entry("keigo", "k1", "K1")});
        return favourites;
    }
    FlipScreenKiniiri* favouritesList() { return screen<FlipScreenKiniiri>(); }
    bool testShown() {
        const DisplayObject* test = favouritesList()->find("test");
        return test != nullptr && test->alpha > 0;
    }
    std::vector<std::string> fronts() {
        std::vector<std::string> out;
        for (const auto& c : list().cards()) {
            out.push_back(c->front());
        }
        return out;
    }
};

// Without favourites: one explanation card that says so (for all of them, or for this
// category) and turns to the hint; no heart, no test button.
TEST_F(FavouritesListScenario, EmptyListShowsItsCardAndNoTest) {
    Json favourites = FavouriteStore::emptyFavourites();
    favourites["u2"].push_back(entry("keigo", "k1", "K1"));  // another user's
    startAtStudyMenu("tablet", favourites);
    harness.run("tap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    ASSERT_EQ(list().cards().size(), 1u);
    EXPECT_EQ(card(1).kind(), Flipcard::Kind::Explanation);
    EXPECT_FALSE(card(1).heartArea().alive());
    EXPECT_EQ(card(1).front(), FlipScreenKiniiri::emptyAllText);
    EXPECT_FALSE(testShown());
    harness.run("tap card1\nwait 300");
    EXPECT_EQ(card(1).backText()->text(), FlipScreenKiniiri::emptyHint);
    EXPECT_EQ(card(1).backText()->alpha, 1.0);
    harness.run("tap back\nwait 400\nexpect scene gakushuu");

    // Favourites of another category only.
    harness.app().favourites.table()["u1"].push_back(entry("tango", "t1", "T1"));
    harness.run("tap keigo\nwait 400\ntap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    ASSERT_EQ(list().cards().size(), 1u);
    EXPECT_EQ(card(1).front(), FlipScreenKiniiri::emptyCategoryText);
    EXPECT_FALSE(testShown());
}

// From the study menu every favourite in stored order, 500 apart, hearts on; from a category
// screen that category's only.
TEST_F(FavouritesListScenario, ShowsTheViewsFavouritesInStoredOrder) {
    startAtStudyMenu("tablet", mixed());
    harness.run("tap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    EXPECT_EQ(fronts(), (std::vector<std::string>{"k1", "t1", "k2", "k3", "t2"}));
    for (const auto& c : list().cards()) {
        EXPECT_EQ(c->face()->y, 500.0 * c->place());
        EXPECT_TRUE(c->heartOn());
        EXPECT_EQ(c->kind(), Flipcard::Kind::Question);
    }
    EXPECT_TRUE(testShown());
    harness.run("tap back\nwait 400\ntap keigo\nwait 400\ntap kiniiri\nwait 400");
    EXPECT_EQ(fronts(), (std::vector<std::string>{"k1", "k2", "k3"}));
}

// Hearts turned off reach the file only as the screen starts to hide, every entry of their
// identity goes and the rest keep their order; one turned off and on again stays. The file is
// written on every exit, also with nothing to remove.
TEST_F(FavouritesListScenario, RemovalsReachTheFileAsTheScreenHides) {
    Json favourites = mixed();
    favourites["u1"].push_back(entry("keigo", "k2", "K2", "again"));  // k2 twice
    startAtStudyMenu("tablet", favourites, 4);
    const std::string before = favouritesText();
    harness.run("tap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    harness.run("tap back\nwait 400\nexpect scene gakushuu");
    EXPECT_NE(favouritesText(), before) << "not written on leaving";
    EXPECT_EQ(favouritesFile(), favourites);

    harness.run("tap kiniiri\nwait 400");
    tapHeart(card(1));  // k1 off
    tapHeart(card(3));  // k2 off
    tapHeart(card(5));  // t2 off ...
    harness.run("wait 350");
    tapHeart(card(5));  // ... and on again
    EXPECT_FALSE(card(1).heartOn());
    EXPECT_TRUE(card(5).heartOn());
    EXPECT_EQ(favouritesList()->pendingRemovals().size(), 2u);
    EXPECT_EQ(favouritesFile(), favourites);

    harness.run("tap back\nwait 10");  // the hide has begun
    Json expected = favourites;
    expected["u1"] = Json::array(
        {entry("tango", "t1", "T1"), entry("keigo", "k3", "K3"), entry("tango", "t2", "T2")});
    EXPECT_EQ(favouritesFile(), expected);
    harness.run("wait 400\ntap kiniiri\nwait 400");
    EXPECT_EQ(fronts(), (std::vector<std::string>{"t1", "k3", "t2"}));
}

// The test button opens the favourites test over all favourites, also from one category, and
// the test comes back here.
TEST_F(FavouritesListScenario, TestCoversAllFavourites) {
    startAtStudyMenu("tablet", mixed());
    harness.run("tap keigo\nwait 400\ntap kiniiri\nwait 400\ntap test\nwait 400");
    harness.run("expect scene kiniiritest");
    const KiniiriTest* test = screen<KiniiriTest>();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->entries().size(), 5u);
    harness.run("tap backBTN\nwait 900\nexpect scene flipscreenkiniiri");
    EXPECT_EQ(fronts(), (std::vector<std::string>{"k1", "k2", "k3"}));
}

}  // namespace
}  // namespace maros

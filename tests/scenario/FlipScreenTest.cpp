#include <gtest/gtest.h>

#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/SnapshotCache.h"
#include "engine/display/Text.h"
#include "engine/ui/ScrollView.h"
#include "scenario/StudyScenario.h"
#include "shell/questionsDBgakushuu.h"

namespace maros {
namespace {

class FlipScreenScenario : public test::StudyScenario {
  protected:
    void startAtList(const Json& favourites = FavouriteStore::emptyFavourites()) {
        startAtStudyMenu("tablet", favourites);
        openList("tango", "doushi");
    }
    // The first question card of the list.
    const Flipcard& question() {
        for (const auto& c : list().cards()) {
            if (c->kind() == Flipcard::Kind::Question) {
                return *c;
            }
        }
        ADD_FAILURE() << "the list has no question card";
        return *list().cards().front();
    }
    Json userList(int slot = 1) { return favouritesFile()["u" + std::to_string(slot)]; }
    // Brings the card to the middle of the list's window.
    void scrollTo(const Flipcard& card) {
        list().view()->scrollTo(card.face()->y - 1000);
        harness.run("wait 20");
    }
};

// A tap turns the card in two halves of about 100 ms each: the showing side closes to a strip
// with its text, then the other side opens from the mirrored strip with its own text. A second
// tap turns it back. A tap while it turns changes nothing.
TEST_F(FlipScreenScenario, TapTurnsTheCardInTwoHalvesAndBack) {
    startAtList();
    const Flipcard& c = card(1);
    const Snapshot& face = *c.face();
    harness.run("tap card1\nwait 33");  // 50 ms into the turn
    EXPECT_TRUE(c.turning());
    EXPECT_TRUE(c.showsFront());
    EXPECT_GT(face.corners.x1, 0.0);
    EXPECT_LT(face.corners.x1, 465.0);
    EXPECT_LT(face.corners.y1, 0.0);  // the left edge grows while the side closes
    EXPECT_GT(c.frontText()->alpha, 0.0);
    EXPECT_LT(c.frontText()->xScale, 1.0);
    EXPECT_LT(c.shadow()->alpha, 1.0);

    harness.run("tap card1");  // during the turn: ignored
    harness.run("wait 50");    // about 130 ms: the other side opening
    EXPECT_TRUE(c.turning());
    EXPECT_FALSE(c.showsFront());
    EXPECT_GT(face.corners.y1, 0.0);  // mirrored: the left edge is the short one now
    EXPECT_EQ(c.frontText()->alpha, 0.0);

    harness.run("wait 100");
    EXPECT_FALSE(c.turning());
    EXPECT_FALSE(c.showsFront());
    EXPECT_TRUE(face.corners.flat());
    EXPECT_TRUE(c.shadow()->corners.flat());
    EXPECT_EQ(c.shadow()->alpha, 1.0);
    EXPECT_EQ(c.backText()->alpha, 1.0);
    EXPECT_EQ(c.backText()->xScale, 1.0);
    EXPECT_EQ(c.frontText()->alpha, 0.0);

    harness.run("tap card1\nwait 250");
    EXPECT_TRUE(c.showsFront());
    EXPECT_TRUE(face.corners.flat());
    EXPECT_EQ(c.frontText()->alpha, 1.0);
    EXPECT_EQ(c.backText()->alpha, 0.0);
}

// A touch that moves more than 10 units along either axis goes to the list, which scrolls; one
// that moves 10 or less and is released turns the card.
TEST_F(FlipScreenScenario, DragBeyondTenUnitsScrollsWithoutTurning) {
    startAtList();
    const Flipcard& c = card(2);
    const ScrollView& view = *list().view();
    const Bounds box = c.face()->contentBounds();
    const double x = box.xMin + 200;
    const double y = (box.yMin + box.yMax) / 2;
    double scrolled = 0;
    for (const auto& [dx, dy] : {std::pair{0.0, -11.0}, std::pair{11.0, 0.0}}) {
        SCOPED_TRACE(dx);
        touch(x, y, "began");
        touch(x + dx, y + dy, "moved");  // handed to the list here
        touch(x + dx, y + dy - 40, "moved");
        harness.run("wait 200");  // held still: no glide
        touch(x + dx, y + dy - 40, "ended");
        harness.run("wait 300");
        EXPECT_FALSE(c.turning());
        EXPECT_TRUE(c.showsFront());
        EXPECT_NEAR(view.scrollY(), scrolled + 40, 1.0);
        scrolled = view.scrollY();
    }

    const Bounds now = c.face()->contentBounds();
    const double y2 = (now.yMin + now.yMax) / 2;
    touch(x, y2, "began");
    touch(x + 10, y2 - 10, "moved");
    touch(x + 10, y2 - 10, "ended");
    harness.run("wait 300");
    EXPECT_FALSE(c.showsFront());
}

// A heart tap writes the favourite before the next touch: the category is gKind ("tango"), not
// the subcategory ("doushi"). A second release within 300 ms is ignored; later, turning it off
// removes every entry of the card's identity and nothing else. The card never turns.
TEST_F(FlipScreenScenario, HeartWritesTheFavouriteAtOnce) {
    Json favourites = FavouriteStore::emptyFavourites();
    favourites["u2"].push_back(entry("keigo", "other slot", "kept"));
    startAtList(favourites);
    const Flipcard& c = question();
    ASSERT_FALSE(c.heartOn());
    const std::string database = harness.app().databasePath().string();
    const auto rows = questionsDBgakushuu::populateWithQuestions("tango", "doushi", database);
    const QuestionRecord& row =
        rows.at(static_cast<std::size_t>(c.place()) - 1 - (list().cards().size() - rows.size()));

    scrollTo(c);
    tapHeart(c);
    EXPECT_TRUE(c.heartOn());
    EXPECT_EQ(c.heart()->alpha, 1.0);
    Json expected = Json::array();
    expected.push_back({{"category", "tango"},
                        {"FRONT", row.questionJP},
                        {"BACK", row.an1JP},
                        {"WRONG1", row.an2JP},
                        {"WRONG2", row.an3JP},
                        {"WRONG3", row.an4JP}});
    EXPECT_EQ(userList(), expected);

    harness.run("wait 100");
    tapHeart(c);  // within 300 ms of the first release
    EXPECT_TRUE(c.heartOn());
    EXPECT_EQ(userList(), expected);

    // The same identity twice, and the same texts under another category.
    Json& table = harness.app().favourites.table();
    table["u1"].push_back(expected[0]);
    table["u1"].push_back(entry("doushi", row.questionJP, row.an1JP));
    harness.app().favourites.save();
    harness.run("wait 300");
    tapHeart(c);
    EXPECT_FALSE(c.heartOn());
    EXPECT_EQ(c.heart()->alpha, 0.0);
    Json rest = Json::array();
    rest.push_back(entry("doushi", row.questionJP, row.an1JP));
    EXPECT_EQ(userList(), rest);
    EXPECT_EQ(userList(2), favourites["u2"]);
    harness.run("wait 300");
    EXPECT_TRUE(c.showsFront());
    EXPECT_FALSE(c.turning());
}

// A subcategory without rows: only the background and back.
TEST_F(FlipScreenScenario, EmptySubcategoryShowsOnlyTheBackgroundAndBack) {
    startAtStudyMenu();
    harness.app().globals.gKind = "tango";
    harness.app().globals.gSubKind = "yodan";  // a key of the verbs: no row of tango has it
    harness.engine().scenes().gotoScene("flipscreen", "fade", 300);
    harness.run("wait 400\nexpect scene flipscreen");
    EXPECT_TRUE(list().cards().empty());
    EXPECT_EQ(list().view()->content().numChildren(), 0u);
    harness.run("tap back\nwait 400\nexpect scene tango");
}

// The heart starts from the card's identity, its texts and gKind, whatever the subcategory; a
// missing cell shows "" and its favourite still has every key.
TEST_F(FlipScreenScenario, HeartFollowsTheIdentityAcrossSubcategories) {
    useQuestionBank(
        "INSERT INTO keigo VALUES ('同じ問い', '同じ答え', 'a', 'b', 'c', 'sonkeigo');"
        "INSERT INTO keigo VALUES ('同じ問い', '同じ答え', 'a', 'b', 'c', 'kenjougo');"
        "INSERT INTO keigo VALUES ('答えのない問い', NULL, NULL, 'b', 'c', 'kenjougo');");
    startAtStudyMenu();
    openList("keigo", "sonkeigo");
    ASSERT_EQ(list().cards().size(), 1u);
    tapHeart(card(1));
    harness.run("tap back\nwait 400\ntap kenjougo\nwait 400\nexpect scene flipscreen");
    ASSERT_EQ(list().cards().size(), 2u);
    EXPECT_TRUE(card(1).heartOn());
    EXPECT_EQ(card(1).heart()->alpha, 1.0);

    const Flipcard& blank = card(2);
    EXPECT_FALSE(blank.heartOn());
    EXPECT_EQ(blank.backText()->text(), "");
    tapHeart(blank);
    const Json written = favouritesFile()["u1"].back();
    for (const char* key : {"category", "FRONT", "BACK", "WRONG1", "WRONG2", "WRONG3"}) {
        ASSERT_TRUE(written.contains(key) && written[key].is_string()) << key;
    }
    EXPECT_EQ(written["BACK"], "");
    EXPECT_EQ(written["WRONG1"], "");
}

}  // namespace
}  // namespace maros

namespace maros {
namespace {

class ListFitScenario : public test::StudyScenario,
                        public testing::WithParamInterface<const char*> {
  protected:
    Bounds safeArea() {
        const ScreenFit& fit = harness.app().globals.fit();
        const ScreenMetrics& m = harness.engine().metrics();
        Bounds area;
        area.add(m.screenOriginX + fit.leftInset, m.screenOriginY + fit.topInset);
        area.add(m.screenOriginX + m.visibleWidth - fit.rightInset,
                 m.screenOriginY + m.visibleHeight - fit.bottomInset);
        return area;
    }
    static bool inside(const Bounds& box, const Bounds& area) {
        return box.xMin >= area.xMin && box.xMax <= area.xMax && box.yMin >= area.yMin &&
               box.yMax <= area.yMax;
    }
    // At rest on top, the first card lies below the back button; scrolled to the end, the last
    // card lies wholly in the safe area (and above the test button, where there is one).
    void expectBothEndsInView() {
        const Bounds area = safeArea();
        const Bounds back = harness.driver().findVisible("back")->contentBounds();
        const Bounds first = card(1).face()->contentBounds();
        EXPECT_TRUE(inside(first, area));
        EXPECT_GE(first.yMin, back.yMax - 1);
        ScrollView& view = *list().view();
        view.scrollTo(view.maxScroll());
        harness.run("wait 20");
        const Bounds last = list().cards().back()->face()->contentBounds();
        EXPECT_TRUE(inside(last, area)) << last.yMin << ".." << last.yMax;
        if (const DisplayObject* test = harness.driver().findVisible("test")) {
            EXPECT_LE(last.yMax, test->contentBounds().yMin);
            EXPECT_TRUE(inside(test->contentBounds(), area));
        }
    }
};

TEST_P(ListFitScenario, BothEndsOfTheListsScrollIntoView) {
    Json favourites = FavouriteStore::emptyFavourites();
    for (int i = 0; i < 12; ++i) {
        favourites["u1"].push_back(entry("keigo", "k" + std::to_string(i), "K"));
    }
    startAtStudyMenu(GetParam(), favourites);
    openList("keiyoushi", "keiyoushi");
    expectBothEndsInView();
    harness.run("tap back\nwait 400\ntap kiniiri\nwait 400\nexpect scene flipscreenkiniiri");
    expectBothEndsInView();
}

INSTANTIATE_TEST_SUITE_P(Devices, ListFitScenario, testing::Values("tablet", "phone", "tallphone"));

}  // namespace
}  // namespace maros

namespace maros {
namespace {

class FlipMemoryScenario : public test::StudyScenario {};

// One snapshot per card serves both faces, and snapshot textures are held only for what shows
// and a few spare: scrolled through a whole list, the textures held stay those of one screen.
TEST_F(FlipMemoryScenario, SnapshotTexturesFollowWhatShows) {
    startAtStudyMenu("tallphone");
    openList("keiyoushi", "keiyoushi");
    const std::size_t cards = list().cards().size();
    ASSERT_GT(cards, 12u) << "a longer list is needed to see textures dropped";
    std::size_t snapshots = 0;
    for (const auto& child : list().view()->content().children()) {
        if (const auto* card = dynamic_cast<const Group*>(child.get())) {
            for (const auto& part : card->children()) {
                snapshots += dynamic_cast<const Snapshot*>(part.get()) != nullptr ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(snapshots, cards);

    Engine& engine = harness.engine();
    ScrollView& view = *list().view();
    std::size_t most = 0;
    for (double y = 0; y <= view.maxScroll(); y += 1000) {  // under half a window a step
        view.scrollTo(y);
        engine.frame(true);  // headless runs draw only when asked; drawing makes the textures
        most = std::max(most, engine.snapshots().textures());
    }
    // About five cards show on a tall phone at once.
    EXPECT_LE(most, 6 + SnapshotCache::defaultSpare);
    EXPECT_GE(engine.snapshots().renders(), cards);
}

// A heart tapped just before leaving: the favourite is kept, and nothing of the card acts once
// the list is gone.
TEST_F(FlipMemoryScenario, HeartThenLeaveAtOnce) {
    startAtStudyMenu();
    openList("keigo", "teineigo");
    const Flipcard* question = nullptr;
    for (const auto& c : list().cards()) {
        if (c->kind() == Flipcard::Kind::Question && question == nullptr) {
            question = c.get();
        }
    }
    ASSERT_NE(question, nullptr);
    list().view()->scrollTo(question->face()->y - 1000);
    harness.run("wait 20");
    tapHeart(*question);
    harness.run("tap back\nwait 1000\nexpect scene keigo");
    const Json stored = favouritesFile()["u1"];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["category"], "keigo");
}

}  // namespace
}  // namespace maros

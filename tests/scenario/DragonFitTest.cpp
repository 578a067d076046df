/*
 * Drives the dragon scenes on a tablet, a phone and a tall phone and checks their layout by
 * comparing content bounds. Each test first writes the user into slot 1, then starts the app with
 * the profile under test, and from there reaches its scene by taps or by opening the award
 * directly. Bounds are read from the live display objects, so a box is only meaningful once the
 * scene has been given time to reach the state being checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "scenario/DragonScenario.h"

namespace maros {
namespace {

using test::DragonScenario;

// Edges may touch: a box equal to the outer one still counts as inside.
bool inside(const Bounds& inner, const Bounds& outer) {
    return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin &&
           inner.yMax <= outer.yMax;
}

// Strict comparisons let neighbours share an edge: spans 0 to 10 and 10 to 20 do not overlap.
bool overlap(const Bounds& a, const Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

std::string show(const Bounds& b) {
    return std::to_string(b.xMin) + "," + std::to_string(b.yMin) + " - " + std::to_string(b.xMax) +
           "," + std::to_string(b.yMax);
}

// Every profile: what can be tapped lies wholly inside the safe area, and no text lies over
// another or off its panel.
class DragonFitScenario : public DragonScenario, public testing::WithParamInterface<std::string> {
  protected:
    DragonFitScenario() : DragonScenario("dragonfit") {}

    Bounds safeArea() { return harness.app().globals.fit().safeArea->contentBounds(); }
};

TEST_P(DragonFitScenario, TheOpeningStoryFits) {
    writeUser(UserStore::newUser("じゅうもじのなまえで", 0));
    startAtModeMenu(GetParam());
    harness.run("tap btn_adventure");
    ASSERT_NE(intro(), nullptr);
    harness.run("wait 6400");
    const Bounds back = harness.driver().findVisible("back")->contentBounds();
    EXPECT_TRUE(inside(back, safeArea())) << show(back);
    const Bounds balloon = harness.driver().findVisible("balloon")->contentBounds();
    EXPECT_TRUE(inside(balloon, safeArea())) << show(balloon);
    EXPECT_FALSE(overlap(back, balloon)) << show(back) << " / " << show(balloon);
    // The longest line: the longest name followed by the fourth line.
    for (int line = 2; line <= 4; ++line) {
        // Three taps, counted 2 to 4, lead from the first line to the fourth.
        tapFree();
    }
    const Bounds text = intro()->backdrop().text()->contentBounds();
    EXPECT_TRUE(inside(text, balloon)) << show(text) << " in " << show(balloon);
}

TEST_P(DragonFitScenario, TheSixthWorldsLinesWithTheLongestNameFitTheBalloon) {
    writeUser(conqueror("じゅうもじのなまえで", {1, 2, 3, 4, 5, 6}));
    startAtModeMenu(GetParam());
    openAward(6);
    // Counted from the moment openAward stored, not from the start of the test.
    until(5100);
    const Bounds balloon = harness.driver().findVisible("balloon")->contentBounds();
    EXPECT_TRUE(inside(balloon, safeArea())) << show(balloon);
    for (int line = 1; line <= 2; ++line) {
        // Fetched again on each pass, because the tap below moves the story on and the earlier
        // bounds would be stale.
        const Bounds text = diploma()->backdrop().text()->contentBounds();
        EXPECT_TRUE(inside(text, balloon)) << line << ": " << show(text);
        tapFree();
    }
}

TEST_P(DragonFitScenario, TheScrollDiplomaFits) {
    writeUser(conqueror("じゅうもじのなまえで", {4}));
    startAtModeMenu(GetParam());
    harness.run("tap scroll_lightblue\nwait 1400\nexpect scene diplomastory");
    const ScrollDiploma& scroll = diploma()->diploma();
    const Bounds paper = scroll.paper()->contentBounds();
    const Bounds share = scroll.share()->contentBounds();
    EXPECT_TRUE(inside(paper, safeArea())) << show(paper);
    EXPECT_TRUE(inside(share, paper)) << show(share);
    // The paper stays out of this list, since the pieces lie on it and would all overlap it.
    std::vector<Bounds> pieces{scroll.seal()->contentBounds(), share};
    for (int i = 1; i <= 3; ++i) {
        pieces.push_back(scroll.star(i)->contentBounds());
    }
    for (const char* name : {"heading", "country", "name"}) {
        const auto* text = dynamic_cast<const Text*>(harness.driver().findVisible(name));
        // Catches both a missing object and one that is not a Text, as the cast yields null for
        // either.
        ASSERT_NE(text, nullptr) << name;
        // The name's box is wider than the paper; its centred lines are what shows.
        ASSERT_EQ(text->lines().size(), 1u) << name;
        TextOptions line = text->options();
        line.width = 0;
        Handle<Text> measured = harness.engine().newText(nullptr, line);
        Bounds ink = text->contentBounds();
        // With a box from 0 to 1000 and a measured width of 400, the centre is 500 and the ink
        // runs from 300 to 700; the vertical extent stays that of the box.
        const double half = measured->width() / 2;
        const double centre = (ink.xMin + ink.xMax) / 2;
        ink.xMin = centre - half;
        ink.xMax = centre + half;
        measured->removeSelf();
        EXPECT_TRUE(inside(ink, paper)) << name << " " << show(ink);
        pieces.push_back(ink);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a piece with itself.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            EXPECT_FALSE(overlap(pieces[i], pieces[j]))
                << show(pieces[i]) << " / " << show(pieces[j]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DragonFitScenario,
                         testing::Values("tablet", "phone", "tallphone"));

}  // namespace
}  // namespace maros

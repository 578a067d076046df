/*
 * Plays the diploma scene in its two modes. In award mode a dragon lands, speaks a line, and a
 * touch brings in the diploma with its seal and stars; in viewing mode, opened from a scroll on
 * the mode menu, the finished diploma is there at once. The tests write a user with chosen stars,
 * open the scene and step the clock to either side of each event, then check how the paper leads
 * on: to the stage map after an award, back to the mode menu after viewing. The rating alert can
 * come in between, so tests that are not about it first store a rating file. The last test
 * compares the shared picture with the screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/system/Native.h"
#include "engine/system/ShareSheet.h"
#include "scenario/DragonScenario.h"
#include "shell/OsselHelper.h"
#include "shell/AppSettings.h"
#include "shell/generalsettings.h"
#include "shell/sharefn.h"

namespace maros {
namespace {

using test::DragonScenario;

// From the landing: the chest flies up (1000), the diploma slides in (1000), the seal waits
// (400) and falls (400).
constexpr double sealLandsAfterRequest = 2800.0;

class DiplomaStoryScenario : public DragonScenario {
  protected:
    DiplomaStoryScenario() : DragonScenario("diplomastory") {}

    // Gives the text the balloon should show. The default name is the one most award tests give
    // their user, so a test with another name has to pass it.
    std::string filled(std::string_view line, int world, const std::string& name = "はなこ") {
        return generalsettings::fillPlaceholders(line, name,
                                                 WorldTable::byIndex(world)->categoryTitle);
    }

    // Award mode for `world` up to the diploma with its seal landed (the line's touches given).
    void awardUpToTheSeal(int world) {
        openAward(world);
        // The dragon lands between 4900 and 5100 ms, as the line test shows; from then on the
        // scene is armed and a touch counts.
        until(5100);
        ASSERT_TRUE(diploma()->armed());
        tapFree();
        ASSERT_TRUE(diploma()->diplomaRequested());
        requested = harness.engine().timeMs();
        // Waits 2850 ms, 50 past the landing of the seal, which is when the paper starts to
        // answer. The stars have not popped yet, and one test depends on that.
        harness.run("wait " + std::to_string(static_cast<int>(sealLandsAfterRequest) + 50));
        ASSERT_TRUE(diploma()->paperAnswers());
    }

    // A removed image gives -1, which no comparison with 0 or 1 accepts, so a missing image fails
    // the check instead of passing as hidden.
    double alphaOf(const Handle<Image>& image) { return image.alive() ? image->alpha : -1.0; }

    double requested = 0.0;
};

// In the rows below, worldsWon equals the number of conquered worlds, and lost is the opposite of
// newChallenge.
struct LineCase {
    int world;
    std::vector<int> conquered;  // the worlds won, this one included
    bool newChallenge;
    std::string key;
    int worldsWon;
    bool lost;
};

class DiplomaStoryLineScenario : public DiplomaStoryScenario,
                                 public testing::WithParamInterface<LineCase> {};

TEST_P(DiplomaStoryLineScenario, TheLineFollowsTheConqueredCountAndTheStageMapHearsOfIt) {
    const LineCase c = GetParam();
    // The user starts with no world won. Two stars on stage 6 alone are then enough for a world to
    // count, as the expected worldsWon shows.
    Json user = conqueror("はなこ", {});
    for (int world : c.conquered) {
        UserStore::raiseStars(user, world, 6, 2);
    }
    writeUser(user);
    // With the rating already answered no alert opens, so the tap on the paper goes straight to
    // the stage map.
    harness.writeDocument("ratefile.json", Json{{"done", 1}});
    startAtModeMenu();
    openAward(c.world, c.newChallenge);

    // The dragon has not landed: touches do nothing.
    until(4900);
    tapFree();
    EXPECT_FALSE(diploma()->armed());
    EXPECT_FALSE(diploma()->diplomaRequested());
    EXPECT_EQ(diploma()->backdrop().text()->alpha, 0.0);

    until(5100);
    EXPECT_EQ(diploma()->backdrop().text()->alpha, 1.0);
    // The line for all six worlds comes in two parts. The first touch brings the second part
    // instead of the diploma, and the test then waits 900 + 150 ms to get past the 1000 ms in
    // which touches are ignored.
    if (c.key == "diploma6") {
        EXPECT_EQ(balloon(), filled(generalsettings::diploma6Text("que1"), c.world));
        tapFree();
        const std::string second = filled(generalsettings::diploma6Text("que2"), c.world);
        EXPECT_EQ(balloon(), second);
        // Within 1000 ms of the second line every touch leaves it as it is.
        harness.run("wait 900");
        tapFree();
        EXPECT_EQ(balloon(), second);
        EXPECT_FALSE(diploma()->diplomaRequested());
        harness.run("wait 150");
    } else {
        EXPECT_EQ(balloon(), filled(generalsettings::diplomaDialog(c.key), c.world)) << c.key;
    }
    // The first touch event after the line calls the diploma in: its start already does.
    touch("began");
    EXPECT_TRUE(diploma()->diplomaRequested());
    EXPECT_EQ(diploma()->backdrop().text()->alpha, 0.0);
    touch("ended");

    // The paper answers once the seal has landed.
    harness.run("wait 2700\ntap paper\nwait 100\nexpect scene diplomastory");
    // The tap at 2700 ms, before the seal lands at 2800, left the scene as it was; this one comes
    // at about 2900 ms and is taken.
    harness.run("wait 100\ntap paper\nwait 800\nexpect scene countrychooser");
    // Checking the size as well means that an extra parameter handed to the stage map fails the
    // test.
    ASSERT_EQ(stageMap->size(), 3u);
    EXPECT_EQ(std::get<std::string>(stageMap->at("map")),
              WorldTable::byIndex(c.world)->categoryKey);
    EXPECT_EQ(propertyNumber(stageMap->at("worldsWon")), c.worldsWon);
    EXPECT_EQ(std::get<bool>(stageMap->at("lost")), c.lost);
}

// A new conquest picks the line by the number of worlds won, whichever world it is: worlds 1, 2
// and 5 give diploma3. The row without a new challenge gets diploma7 although two worlds are won.
INSTANTIATE_TEST_SUITE_P(
    Conquests, DiplomaStoryLineScenario,
    testing::Values(LineCase{3, {3}, true, "diploma1", 1, false},
                    LineCase{1, {1, 2}, true, "diploma2", 2, false},
                    LineCase{5, {1, 2, 5}, true, "diploma3", 3, false},
                    LineCase{2, {1, 2, 3, 4}, true, "diploma4", 4, false},
                    LineCase{6, {1, 2, 3, 4, 6}, true, "diploma5", 5, false},
                    LineCase{4, {1, 4}, false, "diploma7", 2, true},
                    LineCase{4, {1, 2, 3, 4, 5, 6}, true, "diploma6", 6, false}),
    [](const auto& info) { return info.param.key + "_world" + std::to_string(info.param.world); });

TEST_F(DiplomaStoryScenario, TheCategoryTitleAndTheNameFillTheLineLiterally) {
    // World 3 is the particles; a name holding "^k" stays as typed.
    writeUser(conqueror("^kの^n", {1, 2, 3}));
    harness.writeDocument("ratefile.json", Json{{"done", 1}});
    startAtModeMenu();
    openAward(3);
    until(5100);
    // The expected text is built in one pass from left to right over the raw line, so inserted
    // text is not scanned again. Filling in the name first and then replacing "^k" throughout
    // would turn the name's own "^k" into 助詞.
    const std::string line(generalsettings::diplomaDialog("diploma3"));
    std::string expected;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line.compare(i, 2, "^n") == 0) {
            expected += "^kの^n";
            ++i;
        } else if (line.compare(i, 2, "^k") == 0) {
            expected += "助詞";
            ++i;
        } else {
            expected += line[i];
        }
    }
    EXPECT_EQ(balloon(), expected);
}

struct StarCase {
    std::vector<int> stars;  // stages 1 to 6 of world 2
    int shown;
};

class DiplomaStoryStarScenario : public DiplomaStoryScenario,
                                 public testing::WithParamInterface<StarCase> {};

TEST_P(DiplomaStoryStarScenario, ViewingShowsTheSealAndTheStarsOfTheStarSumAtOnce) {
    const StarCase c = GetParam();
    Json user = conqueror("たろう", {});
    for (int stage = 1; stage <= 6; ++stage) {
        // Stages count from 1 and the list from 0, hence the shift by one.
        UserStore::raiseStars(user, 2, stage, c.stars[static_cast<std::size_t>(stage - 1)]);
    }
    writeUser(user);
    startAtModeMenu();
    harness.run("tap scroll_purple\nwait 400\nexpect scene diplomastory");
    DiplomaStory* story = diploma();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->mode(), DiplomaStory::Mode::Viewing);
    EXPECT_EQ(story->world()->index, 2);
    harness.run("wait 1000");
    EXPECT_TRUE(story->paperAnswers());
    const ScrollDiploma& scroll = story->diploma();
    // Viewing has no slide: the diploma already stands at its resting place, whereas in award mode
    // it starts one screen height above.
    EXPECT_EQ(scroll.group()->y, 0.0);
    EXPECT_EQ(alphaOf(scroll.seal()), 1.0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(alphaOf(scroll.star(i)), i <= c.shown ? 1.0 : 0.0) << "star " << i;
        EXPECT_EQ(scroll.star(i)->xScale, ScrollDiploma::starScale);
    }
    // No line, no descent, no roar; a touch off the paper does nothing.
    harness.run("wait 5000");
    EXPECT_EQ(story->backdrop().text()->alpha, 0.0);
    EXPECT_EQ(story->backdrop().dragon()->y, -harness.app().globals.fit().H / 2);
    EXPECT_EQ(harness.plays("SFX/dragon.mp3"), 0);
    tapFree();
    harness.run("wait 100\nexpect scene diplomastory");
    // The paper leads back to the menu the scene was opened from. No rating file was laid down
    // here, and none has been written by the end, so viewing leaves the rating alone.
    harness.run("tap paper\nwait 800\nexpect scene modemenucontroller");
    EXPECT_FALSE(harness.hasDocument("ratefile.json"));
}

// The rows sit on both sides of the limits for the sum of six stages: 18 stars show three, 17 and
// 12 show two, 11 shows one. The sums also name the tests, so they must differ from row to row.
INSTANTIATE_TEST_SUITE_P(StarSums, DiplomaStoryStarScenario,
                         testing::Values(StarCase{{3, 3, 3, 3, 3, 3}, 3},
                                         StarCase{{3, 3, 3, 3, 3, 2}, 2},
                                         StarCase{{2, 2, 2, 2, 2, 2}, 2},
                                         StarCase{{2, 2, 2, 2, 2, 1}, 1}),
                         [](const auto& info) {
                             int sum = 0;
                             for (int stars : info.param.stars) {
                                 sum += stars;
                             }
                             return "sum" + std::to_string(sum);
                         });

TEST_F(DiplomaStoryScenario, ThePaperLeavesOnlyForATouchThatBeganOnIt) {
    writeUser(conqueror("たろう", {5}));
    startAtModeMenu();
    harness.run("tap scroll_green\nwait 1400\nexpect scene diplomastory");
    // The positions are taken from the objects' own bounds, so the gestures still hit their
    // targets if the layout moves.
    const Bounds paper = diploma()->diploma().paper()->contentBounds();
    const Bounds share = diploma()->diploma().share()->contentBounds();
    const double px = (paper.xMin + paper.xMax) / 2;
    const double py = (paper.yMin + paper.yMax) / 2;
    // From the paper to the sky; from the sky to the paper; from the share stamp to the paper.
    touch("began", px, py);
    touch("moved", freeX, freeY);
    touch("ended", freeX, freeY);
    touch("began", freeX, freeY);
    touch("moved", px, py);
    touch("ended", px, py);
    touch("began", (share.xMin + share.xMax) / 2, (share.yMin + share.yMax) / 2);
    touch("moved", px, py);
    touch("ended", px, py);
    // The wait is long enough for a wrongly started change to finish and be noticed. The plain tap
    // on the same point afterwards proves that the paper was answering all along.
    harness.run("wait 900\nexpect scene diplomastory");
    tapFree(px, py);
    harness.run("wait 800\nexpect scene modemenucontroller");
}

struct RatingCase {
    int button;  // 1 "OK!", 2 "また後で", 3 "二度と聞かないで"
    bool remembered;
};

class DiplomaStoryRatingScenario : public DiplomaStoryScenario,
                                   public testing::WithParamInterface<RatingCase> {};

TEST_P(DiplomaStoryRatingScenario, TheRatingAlertIsRememberedOnlyForAFinalAnswer) {
    const RatingCase c = GetParam();
    writeUser(conqueror("はなこ", {1}));
    startAtModeMenu();
    awardUpToTheSeal(1);
    // The scene is still the diploma 1000 ms after the tap: the change waits until the alert is
    // answered.
    harness.run("tap paper\nwait 1000\nexpect scene diplomastory\nexpect alert 評価のお願い");
    const auto alert = harness.engine().native().openAlert();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->message, generalsettings::rateContents);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"OK!", "また後で", "二度と聞かないで"}));
    // Nothing is stored while the alert is merely open; the file depends on the answer.
    EXPECT_FALSE(harness.hasDocument("ratefile.json"));
    harness.run("alert " + std::to_string(c.button) + "\nwait 800\nexpect scene countrychooser");
    // All three answers lead on to the stage map, but the middle one, "later", stores nothing.
    // This is an ASSERT because the next step reads the file.
    ASSERT_EQ(harness.hasDocument("ratefile.json"), c.remembered);
    if (c.remembered) {
        EXPECT_EQ(harness.readDocument("ratefile.json"), (Json{{"done", 1}}));
    }
    EXPECT_EQ(propertyNumber(stageMap->at("worldsWon")), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, DiplomaStoryRatingScenario,
                         testing::Values(RatingCase{1, true}, RatingCase{2, false},
                                         RatingCase{3, true}),
                         [](const auto& info) {
                             return "button" + std::to_string(info.param.button);
                         });

TEST_F(DiplomaStoryScenario, WithTheRatingAnsweredThePaperGoesStraightToTheStageMap) {
    writeUser(conqueror("はなこ", {1, 2}));
    harness.writeDocument("ratefile.json", Json{{"done", 1}});
    startAtModeMenu();
    awardUpToTheSeal(2);
    harness.run("tap paper\nwait 800\nexpect scene countrychooser");
    // The stored answer alone keeps the alert away; the user and the steps are otherwise those of
    // an ordinary award.
    EXPECT_FALSE(harness.engine().native().alertOpen());
    EXPECT_EQ(std::get<std::string>(stageMap->at("map")), "keiyoushi");
    EXPECT_EQ(propertyNumber(stageMap->at("worldsWon")), 2);
    EXPECT_FALSE(std::get<bool>(stageMap->at("lost")));
}

TEST_F(DiplomaStoryScenario, NoStepOfTheDiplomaActsOnceTheScreenHides) {
    writeUser(conqueror("はなこ", {1}));
    harness.writeDocument("ratefile.json", Json{{"done", 1}});
    startAtModeMenu();
    openAward(1);
    until(5100);
    tapFree();
    // Left while the chest flies: no slide, no seal, no stamp sound, no stars on the next screen.
    harness.run("wait 500");
    ASSERT_TRUE(harness.engine().scenes().gotoScene("modemenucontroller", "fade", 300));
    // The scene was left 500 ms into the chest's 1000 ms flight, with the slide, the seal and the
    // stars still to come. The wait outlasts them all, so a timer that survived the change would
    // be heard or seen here.
    harness.run("wait 5000\nexpect scene modemenucontroller");
    EXPECT_EQ(harness.plays("SFX/stamp.mp3"), 0);
    EXPECT_EQ(harness.plays("SFX/starsnd.mp3"), 0);
    EXPECT_EQ(harness.driver().findVisible("paper"), nullptr);
    EXPECT_EQ(harness.driver().findVisible("diplomaoverlay"), nullptr);
}

TEST_F(DiplomaStoryScenario, TheStarsThatHaveNotPoppedWhenThePaperIsTappedStayUnsung) {
    writeUser(conqueror("はなこ", {1}));
    harness.writeDocument("ratefile.json", Json{{"done", 1}});
    startAtModeMenu();
    awardUpToTheSeal(1);
    EXPECT_EQ(harness.plays("SFX/stamp.mp3"), 1);
    // The tap comes about 50 ms after the seal. Both stars would have sounded within 1250 ms of
    // it, as the next test shows, so 2000 ms are enough to prove them silent.
    harness.run("tap paper\nwait 2000\nexpect scene countrychooser");
    EXPECT_EQ(harness.plays("SFX/starsnd.mp3"), 0);
}

TEST_F(DiplomaStoryScenario, TheSealFallsAndTheStarsPopInAward) {
    writeUser(conqueror("はなこ", {1}));  // 2 stars a stage: two stars
    startAtModeMenu();
    openAward(1);
    until(5100);
    const ScrollDiploma& scroll = diploma()->diploma();
    // Before the touch the seal is invisible and the diploma waits one full screen height above
    // its place.
    EXPECT_EQ(alphaOf(scroll.seal()), 0.0);
    EXPECT_EQ(scroll.group()->y, -harness.app().globals.fit().H);
    tapFree();
    harness.run("wait 2100");  // the chest has flown, the diploma arrived, the pause runs
    EXPECT_EQ(scroll.group()->y, 0.0);
    EXPECT_EQ(diploma()->chest()->y, -400.0);
    EXPECT_EQ(scroll.overlay()->alpha, 1.0);
    EXPECT_EQ(alphaOf(scroll.seal()), 0.0);
    // Now 2550 ms after the touch, inside the fall that runs from 2400 to 2800 ms: the seal is
    // still larger than its final size and shrinks as it comes down.
    harness.run("wait 450");
    EXPECT_GT(scroll.seal()->xScale, ScrollDiploma::stampScale);
    // At 2850 ms the seal has landed at its exact size, and its sound has played once.
    harness.run("wait 300");
    EXPECT_EQ(scroll.seal()->xScale, ScrollDiploma::stampScale);
    EXPECT_EQ(alphaOf(scroll.seal()), 1.0);
    EXPECT_EQ(harness.plays("SFX/stamp.mp3"), 1);
    // At 4050 ms the two earned stars have popped, each with its own sound, while the third stays
    // hidden.
    harness.run("wait 1200");
    EXPECT_EQ(harness.plays("SFX/starsnd.mp3"), 2);
    EXPECT_EQ(alphaOf(scroll.star(1)), 1.0);
    EXPECT_EQ(alphaOf(scroll.star(2)), 1.0);
    EXPECT_EQ(alphaOf(scroll.star(3)), 0.0);
    EXPECT_EQ(scroll.star(2)->xScale, 1.0);
}

// The mean colour of a square of pixels.
struct Mean {
    double r = 0, g = 0, b = 0;
};
// Averages a square of 2 * half pixels a side around the centre, so half = 20 covers 40 x 40 =
// 1600 pixels. Nothing is clamped: the square must lie wholly within the surface, and half must be
// above 0 because n is the divisor.
Mean meanOf(SDL_Surface* surface, int cx, int cy, int half) {
    // Both surfaces may come in other formats; converting to one layout makes the shifts below
    // valid for either. The converted copy belongs to this function and is freed here, while the
    // caller keeps its own surface.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    Mean m;
    int n = 0;
    for (int y = cy - half; y < cy + half; ++y) {
        for (int x = cx - half; x < cx + half; ++x) {
            // The pitch is the row length in bytes and may include padding, so it is divided by 4
            // bytes a pixel rather than replaced by the width.
            const Uint32 p = static_cast<const Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x];
            m.r += (p >> 16) & 0xFF;
            m.g += (p >> 8) & 0xFF;
            m.b += p & 0xFF;
            ++n;
        }
    }
    SDL_FreeSurface(rgb);
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

TEST_F(DiplomaStoryScenario, TheSharedPictureHoldsTheDiplomaAsTheScreenShowsIt) {
    writeUser(conqueror("たろう", {4}));
    startAtModeMenu();
    harness.run("tap scroll_lightblue\nwait 1400\nexpect scene diplomastory");
    // The screen is captured before the tap, so the reference shows the diploma as it stood when
    // sharing began. The caller owns this surface and frees it below.
    Result<SDL_Surface*> screen = harness.engine().capture();
    ASSERT_TRUE(screen.ok());
    harness.run("tap share");
    const std::filesystem::path file =
        harness.engine().documentsDir() / std::string(sharefn::pictureFile);
    ASSERT_TRUE(std::filesystem::exists(file));
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    // The whole visible picture (the tablet shows it all), the diploma, its seal, its star and
    // the share stamp where the screen shows them.
    ASSERT_EQ(picture->w, (*screen)->w);
    // Equal sizes are required, not just expected, because the positions worked out from the
    // screen's metrics are used in the picture too.
    ASSERT_EQ(picture->h, (*screen)->h);
    const ScrollDiploma& scroll = diploma()->diploma();
    // Gives the centre of an object in pixels: the middle of its content bounds, carried over by
    // the screen's own transform and cut to whole numbers.
    const auto pixelOf = [&](const DisplayObject& object) {
        const Bounds b = object.contentBounds();
        const ScreenMetrics& m = harness.engine().metrics();
        const Point p = m.contentToPixels().apply((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        return std::pair<int, int>(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    for (const Image* object :
         {scroll.paper().get(), scroll.seal().get(), scroll.star(1).get(), scroll.share().get()}) {
        ASSERT_NE(object, nullptr);
        const auto [x, y] = pixelOf(*object);
        // Comparing means with a tolerance of 12 out of 255 allows small differences from drawing
        // or storing the picture, yet a missing seal or star would shift the colour where it
        // stands out from the paper.
        const Mean shown = meanOf(*screen, x, y, 20);
        const Mean shared = meanOf(picture, x, y, 20);
        EXPECT_NEAR(shown.r, shared.r, 12) << object->name;
        EXPECT_NEAR(shown.g, shared.g, 12) << object->name;
        EXPECT_NEAR(shown.b, shared.b, 12) << object->name;
    }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(*screen);

    // The sheet comes about 500 ms later, with the picture, the title and the maker's link.
    harness.run("wait 400");
    // The picture is written at the tap, but the sheet is still closed at 400 ms and open at 550,
    // which brackets its delay.
    EXPECT_FALSE(harness.engine().native().shareSheetOpen());
    harness.run("wait 150");
    ASSERT_TRUE(harness.engine().native().shareSheetOpen());
    const ShareOptions& shared = harness.engine().native().shareSheet()->options();
    EXPECT_EQ(shared.message, sharefn::shareText);
    EXPECT_EQ(shared.pictures, (std::vector<std::filesystem::path>{file}));
    EXPECT_EQ(shared.links, (std::vector<std::string>{AppSettings{}.makerWebAddress}));
    harness.run("expect scene diplomastory");
}

}  // namespace
}  // namespace maros

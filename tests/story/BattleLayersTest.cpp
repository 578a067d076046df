/*
 * Checks how the battle is laid out at rest: the order of its layers and the places and scales of
 * its gauges, panels and texts. Each test builds its pieces through the story's own factory
 * functions and compares them with numbers worked out from the screen fit. No frame is run and no
 * fighter is made, so what is seen is what the factories set. A second fixture does the same on a
 * tall device.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "story/BattleViewFixture.h"
#include "story/interface.h"
#include "story/questiontext.h"

namespace maros {
namespace {

using BattleLayers = test::BattleViewFixture;

TEST_F(BattleLayers, BigGroupStacksTheLayersInOrderAndWaitsInTheBufferGroup) {
    // A second set is made because the fixture has already moved its own layers into its view, out
    // of the places this test looks at.
    GraphicRegions fresh = GraphicRegions::genGroups(*engine, app->globals);
    EXPECT_EQ(fresh.bigGroup->parent(), app->globals.bufferGroup.get());
    const Group& big = *fresh.bigGroup;
    const Group* expected[] = {fresh.BGimageGroup.get(),     fresh.cloudGroup.get(),
                               fresh.raysGroup.get(),        fresh.effectsGroup.get(),
                               fresh.heroGroup.get(),        fresh.snowGroup.get(),
                               fresh.interfaceRegions.get(), fresh.questionRegions.get()};
    // Asserted, not just expected, so that the reads by index below stay in range.
    ASSERT_EQ(big.numChildren(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(big.child(i), expected[i]) << i;
    }
    // The fixture does not know this set, so the test takes it out of the buffer group itself.
    fresh.bigGroup->removeSelf();
}

// A fill keeps its anchored end and shrinks by its fighter's share of hit points, never below
// a sliver of 0.01; the hero's towards its left end, the enemy's towards its right end.
TEST_F(BattleLayers, GaugeFillsForEveryHitPointValue) {
    const ScreenFit& fit = app->globals.fit();
    const Interface::Gauges gauges =
        Interface::generateInterfaceFN(*engine, fit, *layers.interfaceRegions);
    const double fillWidth = gauges.hero.fill->width();
    ASSERT_GT(fillWidth, 0);
    // The edge that must stay put while the fill shrinks. For a fill 200 wide the hero's is 400 -
    // 100 + 3 = 303 and the enemy's its mirror image, W - 303.
    const double heroLeft = 400 - fillWidth / 2 + 3;
    const double enemyRight = fit.W - 400 + fillWidth / 2 - 3;
    struct Case {
        int hp;
        int max;
        double share;
    };
    // The floor only catches shares below 0.01: 0 and -1 of 3 both give 0.01, while 1 of 13 stays
    // at about 0.077.
    const Case cases[] = {{3, 3, 1},         {2, 3, 2.0 / 3}, {1, 3, 1.0 / 3}, {0, 3, 0.01},
                          {-1, 3, 0.01},     {2, 2, 1},       {1, 2, 0.5},     {13, 13, 1},
                          {1, 13, 1.0 / 13}, {0, 13, 0.01},   {7, 10, 0.7},    {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " of " << c.max);
        const double scale = Interface::fillScale(c.hp, c.max);
        EXPECT_DOUBLE_EQ(scale, c.share);
        gauges.hero.fill->xScale = scale;
        gauges.enemy.fill->xScale = scale;
        const Bounds hero = gauges.hero.fill->contentBounds();
        const Bounds enemy = gauges.enemy.fill->contentBounds();
        // Bounds are in screen coordinates and the expected edges in the layer's own, so the edges
        // are mapped first. The widths are compared unmapped, which holds while the layer is not
        // scaled.
        const Affine hud = layers.interfaceRegions->contentTransform();
        EXPECT_NEAR(hero.xMin, hud.apply(heroLeft, 0).x, 1e-9);
        EXPECT_NEAR(hero.width(), fillWidth * c.share, 1e-9);
        EXPECT_NEAR(enemy.xMax, hud.apply(enemyRight, 0).x, 1e-9);
        EXPECT_NEAR(enemy.width(), fillWidth * c.share, 1e-9);
    }
    // The enemy gauge waits parked above the screen.
    EXPECT_EQ(gauges.enemy.shadow->y, Interface::parkedShadowY);
    for (const Image* image :
         {gauges.enemy.back.get(), gauges.enemy.fill.get(), gauges.enemy.front.get()}) {
        EXPECT_EQ(image->y, Interface::parkedGaugeY);
    }
    EXPECT_EQ(gauges.hero.shadow->y, Interface::shadowY);
    EXPECT_EQ(gauges.hero.front->y, Interface::gaugeY);
}

TEST_F(BattleLayers, QuestionPanelPlacesItsPicturesAndTexts) {
    const ScreenFit& fit = app->globals.fit();
    const QuestionText::Images images = QuestionText::createQuestionReg(*engine, fit, layers);
    const QuestionText::Texts texts = QuestionText::createQuestionRegText(*engine, fit, layers);
    // Offsets from the middle of the screen, in the order of the images. After the first two, each
    // pair lies 200 below the one before: 340 and 300, then 540 and 500.
    const double dys[] = {20, 40, 340, 300, 540, 500, 740, 700, 940, 900};
    for (int i = 0; i < QuestionText::imageCount; ++i) {
        EXPECT_EQ(images[i]->x, fit.W / 2) << i;
        EXPECT_EQ(images[i]->y, fit.H / 2 + dys[i]) << i;
        EXPECT_EQ(images[i]->xScale, 1.0) << i;
    }
    for (int panel = 0; panel < QuestionText::panelCount; ++panel) {
        const Image& image = *images[QuestionText::panelEntry(panel)];
        EXPECT_EQ(image.path(), "GFX/interface/panel_a.png");
        // Only the presence of the field is tested, not its value.
        ASSERT_NE(image.fieldAs<bool>("right"), nullptr);
        const Text& text = *texts[QuestionText::answerEntry(panel)];
        // An answer's text must share the height of its panel, whatever that is.
        EXPECT_EQ(text.y, image.y);
        EXPECT_EQ(text.wrapWidth(), 904);
    }
    EXPECT_EQ(texts[0]->wrapWidth(), 986);
    EXPECT_EQ(texts[0]->y, fit.H / 2 + 40);
    EXPECT_EQ(texts[0]->font(), Text::systemFontBold);
    EXPECT_EQ(texts[0]->fontSize(), 50);
    // The texts lie in front of every picture.
    const Group& layer = *layers.questionRegions;
    // Comparing the last picture with the first text covers the rest as long as both sets are
    // added in index order.
    EXPECT_LT(layer.indexOf(images[9].get()), layer.indexOf(texts[0].get()));
}

// The device goes through the constructor because SetUp creates the engine with it before a test's
// body runs.
class TallBattleLayers : public test::BattleViewFixture {
  protected:
    TallBattleLayers() : BattleViewFixture("tallphone") {}
};

// On a tall screen the panels are narrowed to 0.85 of their width but keep their height, and
// their texts shrink to 0.85 both ways.
TEST_F(TallBattleLayers, PanelsNarrowAndTextsShrink) {
    const ScreenFit& fit = app->globals.fit();
    // Guards the test itself: on a screen that is not tall the scales below would not be expected.
    ASSERT_GT(fit.screenRatio, 1.8);
    const QuestionText::Images images = QuestionText::createQuestionReg(*engine, fit, layers);
    const QuestionText::Texts texts = QuestionText::createQuestionRegText(*engine, fit, layers);
    for (const Handle<Image>& image : images) {
        EXPECT_EQ(image->xScale, 0.85);
        EXPECT_EQ(image->yScale, 1.0);
    }
    for (const Handle<Text>& text : texts) {
        EXPECT_EQ(text->xScale, 0.85);
        EXPECT_EQ(text->yScale, 0.85);
    }
}

}  // namespace
}  // namespace maros

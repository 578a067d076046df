/*
 * Creates the battle's question panel in two passes over fixed tables of heights below the middle
 * of the screen. createQuestionReg makes the pictures and createQuestionRegText the texts, both in
 * the same layer, so the pictures have to be made first for the texts to lie in front. The table
 * order is tied to panelEntry and answerEntry, through which the panels and their texts are found
 * again; change them together.
 */
#include "story/questiontext.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "shell/globals.h"
#include "story/graphicRegions.h"

namespace maros {

namespace {

constexpr double fontSize = 50;
constexpr double questionWidth = 986;
constexpr double answerWidth = 904;

bool tallScreen(const ScreenFit& fit) {
    return fit.screenRatio > 1.8;
}

}  // namespace

QuestionText::Images QuestionText::createQuestionReg(Engine& engine, const ScreenFit& fit,
                                                     const GraphicRegions& layers) {
    struct Entry {
        const char* picture;
        double dy;
    };
    // Each shadow stands before its own panel so that it is drawn behind it. The odd entries are
    // the panels proper: panelEntry(2) is 3 + 2 * 2 = 7, the picture at 700. An answer's shadow
    // lies 40 lower than its panel, as 740 against 700.
    static constexpr Entry entries[imageCount] = {
        {"GFX/interface/panel_q_shadow.png", 20},  {"GFX/interface/panel_q.png", 40},
        {"GFX/interface/panel_a_shadow.png", 340}, {"GFX/interface/panel_a.png", 300},
        {"GFX/interface/panel_a_shadow.png", 540}, {"GFX/interface/panel_a.png", 500},
        {"GFX/interface/panel_a_shadow.png", 740}, {"GFX/interface/panel_a.png", 700},
        {"GFX/interface/panel_a_shadow.png", 940}, {"GFX/interface/panel_a.png", 900}};
    Images images;
    Group* layer = layers.questionRegions.get();
    for (int i = 0; i < imageCount; ++i) {
        Handle<Image>& image = images[static_cast<std::size_t>(i)];
        image = engine.newImage(layer, entries[i].picture);
        image->x = fit.W / 2;
        image->y = fit.H / 2 + entries[i].dy;
        // Pictures are scaled in width only and keep their height, so the vertical offsets hold on
        // every screen.
        if (tallScreen(fit)) {
            image->xScale = fit.scaling;
        }
    }
    for (int panel = 0; panel < panelCount; ++panel) {
        Image& image = *images[static_cast<std::size_t>(panelEntry(panel))];
        image.name = "answerPanel" + std::to_string(panel + 1);
        // Every panel starts with the field set to false, so it can be read before a question has
        // been filled in.
        image.setField("right", false);
    }
    images[1]->name = "questionTile";
    return images;
}

QuestionText::Texts QuestionText::createQuestionRegText(Engine& engine, const ScreenFit& fit,
                                                        const GraphicRegions& layers) {
    // These repeat the heights of picture entries 1, 3, 5, 7 and 9, which keeps each text on its
    // panel: answerEntry(2) is 3, at 700 like picture 7. Moving a panel means changing both
    // tables.
    static constexpr double dys[textCount] = {40, 300, 500, 700, 900};
    Texts texts;
    for (int i = 0; i < textCount; ++i) {
        TextOptions options;
        options.font = std::string(Text::systemFontBold);
        options.fontSize = fontSize;
        options.width = i == 0 ? questionWidth : answerWidth;
        options.align = TextAlign::Center;
        Handle<Text>& text = texts[static_cast<std::size_t>(i)];
        text = engine.newText(layers.questionRegions.get(), options);
        text->setFillColor(1, 1, 1);
        text->x = fit.W / 2;
        text->y = fit.H / 2 + dys[i];
        // Unlike the pictures, texts are scaled both ways, so the letters keep their proportions.
        if (tallScreen(fit)) {
            text->xScale = fit.scaling;
            text->yScale = fit.scaling;
        }
    }
    texts[0]->name = "questionText";
    for (int panel = 0; panel < panelCount; ++panel) {
        texts[static_cast<std::size_t>(answerEntry(panel))]->name =
            "answerText" + std::to_string(panel + 1);
    }
    return texts;
}

}  // namespace maros

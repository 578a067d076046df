/*
 * Turns one user record into a fixed set of strings and lays the non-empty ones out as centred
 * white texts in a scroll view. lines() does the counting without touching the display, and
 * onCreate places the results by index, so a line's number decides both its slot and its height on
 * the screen. The tables below supply line numbers and counter names. The record comes from the
 * slot in globals.buttonPressed, which must be set before the screen is created.
 */
#include "shell/statistics.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/ui/ScrollView.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"

namespace maros {

namespace {
constexpr const char* layoutName = "statisticsmap";
constexpr double tallLayoutDrop = 100;  // content units, times scaling
constexpr double tallScrollDrop = 135;  // content units, times scaling
constexpr double lineSpacing = 100;
constexpr double nameFontSize = 130;
constexpr double lineFontSize = 80;
constexpr double buttonGap = 20;

// The lines below the name: k, label, and the counters summed for its number ("" for the
// conquered worlds and cleared stages, counted from the stars).
struct CounterLine {
    // Counts from 1 and must stay within lineCount, because lines() writes to slot k - 1 without a
    // check.
    int k;
    std::string_view label;
    std::string_view first;
    std::string_view second;
};

constexpr CounterLine counterLines[] = {
    {3, "冒険での正解数：", "correctanswersADV", ""},
    {4, "冒険での不正解数：", "wronganswersADV", ""},
    {5, "ボスファイト数：", "bossfightsADV", ""},
    {6, "ボスに負けた回数：", "bosslosesADV", ""},
    {7, "負けた回数：", "timesdiedADV", ""},
    {11, "テストを受けた回数：", "teststakenTST", ""},
    {12, "合格した回数：", "teststakenTSTtaken", ""},
    {13, "不合格した回数：", "teststakenTSTfailed", ""},
};

// The six category groups in the screen's order: the first line of each, its label, its stem.
struct CategoryGroup {
    int k;
    std::string_view label;
    std::string_view stem;
};

constexpr CategoryGroup categoryGroups[] = {
    {15, "動詞問題を受けた回数：", "doshi"},     {19, "助動詞問題を受けた回数：", "jodoshi"},
    {23, "形容詞問題を受けた回数：", "keyoshi"}, {27, "助詞問題を受けた回数：", "joshi"},
    {31, "敬語問題を受けた回数：", "keigo"},     {35, "単語問題を受けた回数：", "tango"},
};

// An empty name is answered here with 0 and does not reach UserStore.
long long counter(const nlohmann::ordered_json& record, std::string_view name) {
    return name.empty() ? 0 : UserStore::counter(record, name);
}

}  // namespace

Statistics::Statistics(App& app) : Screen(app, Discard::Nothing) {}

std::vector<std::string> Statistics::lines(const nlohmann::ordered_json& record) {
    std::vector<std::string> out(lineCount);
    auto line = [&out](int k, std::string_view label, long long number) {
        out[static_cast<std::size_t>(k - 1)] = std::string(label) + std::to_string(number);
    };
    out[0] = UserStore::name(record);
    for (const CounterLine& c : counterLines) {
        line(c.k, c.label, counter(record, c.first) + counter(record, c.second));
    }
    int conquered = 0;
    int cleared = 0;
    // Worlds and stages count from 1. A stage adds one however many stars it has, so stages with
    // 3, 0 and 1 stars add 2.
    for (int world = 1; world <= UserStore::worldCount; ++world) {
        conquered += UserStore::isConquered(record, world) ? 1 : 0;
        for (int stage = 1; stage <= UserStore::stageCount; ++stage) {
            cleared += UserStore::stars(record, world, stage) > 0 ? 1 : 0;
        }
    }
    line(8, "取り戻した秘巻の数：", conquered);
    line(9, "クリアした地域の数：", cleared);
    for (const CategoryGroup& g : categoryGroups) {
        const std::string stem(g.stem);
        const long long right = counter(record, stem + "TSTc");
        const long long wrong = counter(record, stem + "TSTw");
        line(g.k, g.label, right + wrong);
        line(g.k + 1, "正解数：", right);
        line(g.k + 2, "不正解数：", wrong);
    }
    return out;
}

void Statistics::onCreate(const SceneEvent&) {
    const ScreenFit& fit = app().globals.fit();
    if (!loadLayout(layoutName)) {
        return;
    }
    if (tall()) {
        // The shift comes before the bottom buttons' bounds are read below, so the list's height
        // is worked out from their final places.
        layout().group()->y += tallLayoutDrop * fit.scaling;
    }
    onButton("back", [this] { leave(scene::modemenucontroller); });
    // The two small buttons answer a press like any button and do nothing.
    onButton("btn-cards", [] {});
    onButton("btn-graph", [] {});

    const UserStore::Json* found =
        UserStore::record(app().users.table(), app().globals.buttonPressed);
    // Stands in when the slot has no record, so the screen shows its labels instead of failing on
    // a null pointer.
    const UserStore::Json empty = UserStore::emptyRecord();
    const std::vector<std::string> texts = lines(found != nullptr ? *found : empty);

    ScrollViewOptions options;
    // Across the visible width (the whole content width would reach beyond a phone's edges).
    const Rect* safe = fit.safeArea.get();
    options.left = safe != nullptr ? safe->x : 0.0;
    options.top = scrollTop + (tall() ? tallScrollDrop * fit.scaling : 0.0);
    options.width = safe != nullptr ? fit.safeAreaWidth : fit.W;
    // Down to the bottom buttons, which the list must not cover.
    double bottom = fit.H;
    // The higher button sets the limit: tops at 1800 and 1790 end the list at 1770. A button
    // absent from the layout sets none, and without both the list reaches down to fit.H.
    for (const char* name : {"btn-cards", "btn-graph"}) {
        if (const DisplayObject* button = find(name)) {
            bottom = std::min(bottom, button->contentBounds().yMin - buttonGap);
        }
    }
    // If the buttons lie above the list's top the difference is negative, and the height becomes
    // 0.
    options.height = std::max(0.0, bottom - options.top);
    options.bottomPadding = bottomSpace;
    scroll_ = ScrollView::create(app().engine, &view(), options);
    ScrollView* scroll = scroll_.get();
    for (int k = 1; k <= lineCount; ++k) {
        const std::string& content = texts[static_cast<std::size_t>(k - 1)];
        // No text is made, but k still advances, so the next line keeps its place and a gap
        // remains.
        if (content.empty()) {
            continue;
        }
        TextOptions text;
        text.text = content;
        text.font = std::string(Text::systemFontBold);
        text.fontSize = (k == 1 ? nameFontSize : lineFontSize) * fit.scaling;
        text.align = TextAlign::Center;
        Handle<Text> made = makeText(text, &scroll->content());
        made->setFillColor(1, 1, 1);
        made->x = options.width / 2;
        made->y = lineSpacing * k + 100;
        made->name = "statline" + std::to_string(k);
    }
}

}  // namespace maros

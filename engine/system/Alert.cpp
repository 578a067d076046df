/*
 * Builds one alert's panel from display objects and takes it down again. show() measures the
 * title, message and button labels first, because the panel's width decides whether the buttons
 * sit in a row or a column, and that in turn decides its height; only then does it place things
 * from top to bottom. A clicked button calls the press function handed to show(), not the stored
 * callback, which runs through finish(). Whoever owns the alert therefore has to connect the two,
 * normally calling hide() before finish().
 */
#include "engine/system/Alert.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/system/PaperPanel.h"

namespace maros {

namespace {

constexpr double kTitleSize = 60.0;
constexpr double kMessageSize = 44.0;
constexpr double kPad = 70.0;
constexpr double kButtonGap = 32.0;
constexpr double kMinWidth = 700.0;
constexpr double kMaxWidth = 1240.0;

// Measures each newline-separated piece by itself. For "ab\ncde" it measures "ab", moves start to
// 3, measures "cde" and stops at start 7. The loop uses <= so that an empty string still gets one
// pass.
double widestLine(TextRenderer& texts, std::string_view font, double size, const std::string& s) {
    double widest = 0.0;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find('\n', start), s.size());
        widest = std::max(
            widest, texts.measure(font, size, std::string_view(s).substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

}  // namespace

Alert::Alert(int id, std::string title, std::string message, std::vector<std::string> buttons,
             Callback callback)
    : id_(id),
      title_(std::move(title)),
      message_(std::move(message)),
      buttons_(std::move(buttons)),
      callback_(std::move(callback)) {}

// Destroying an alert takes its panel off the screen but does not call the callback.
Alert::~Alert() {
    hide();
}

void Alert::show(Engine& engine, Group& layer, const std::shared_ptr<Texture>& washi,
                 std::function<void(int)> press) {
    // A second show() replaces the earlier panel instead of leaving two in the layer.
    hide();
    const ScreenMetrics& m = engine.metrics();
    TextRenderer& texts = engine.texts();
    Handle<Group> root = engine.newGroup(&layer);
    root->name = "alert";
    root_ = root;
    // The veil goes in first so that it lies beneath the panel and its buttons.
    PaperPanel::veil(engine, *root, 0.42);

    // Leaves at least 60 units free on both sides of the panel when the screen is the limit.
    const double maxWidth = std::min(kMaxWidth, m.visibleWidth - 120.0);
    std::vector<double> widths;
    double row = 0.0;
    for (const std::string& label : buttons_) {
        widths.push_back(PaperPanel::buttonWidth(engine, label));
        row += widths.back();
    }
    row += kButtonGap * static_cast<double>(buttons_.size() > 0 ? buttons_.size() - 1 : 0);
    const double natural =
        std::max({widestLine(texts, Text::systemFontBold, kTitleSize, title_),
                  widestLine(texts, Text::systemFont, kMessageSize, message_), row});
    // Two 260-unit buttons make a row of 552; with padding that is 692, raised to the minimum of
    // 700.
    const double width = std::clamp(natural + 2.0 * kPad, kMinWidth, maxWidth);
    const double inner = width - 2.0 * kPad;
    // This can be true only when the upper limit cut the width. Three 400-unit buttons need 1264,
    // but a 1240 panel has 1100 inside, so they are stacked.
    const bool stacked = row > inner;

    const TextOptions titleOptions =
        PaperPanel::centredText(title_, Text::systemFontBold, kTitleSize, inner);
    const TextOptions messageOptions =
        PaperPanel::centredText(message_, Text::systemFont, kMessageSize, inner);
    const TextLayout titleLayout = texts.layout(titleOptions);
    const TextLayout messageLayout = texts.layout(messageOptions);

    const double buttonsHeight =
        stacked ? buttons_.size() * PaperPanel::buttonHeight + (buttons_.size() - 1) * 24.0
                : PaperPanel::buttonHeight;
    // An empty text counts as height 0 whatever its layout says, so it gets neither an object nor
    // a gap below.
    const double titleH = title_.empty() ? 0.0 : titleLayout.height;
    const double messageH = message_.empty() ? 0.0 : messageLayout.height;
    // These terms must match the steps that advance y below, or the contents will not end 56 units
    // above the panel's lower edge.
    const double height = 64.0 + titleH + (titleH > 0.0 && messageH > 0.0 ? 30.0 : 0.0) + messageH +
                          56.0 + 2.0 + 44.0 + buttonsHeight + 56.0;
    const double cx = m.screenOriginX + m.visibleWidth / 2.0;
    const double cy = m.screenOriginY + m.visibleHeight / 2.0;
    const double top = cy - height / 2.0;
    PaperPanel::build(engine, *root, washi, cx, cy, width, height);

    double y = top + 64.0;
    if (titleH > 0.0) {
        Handle<Text> title = engine.newText(root.get(), titleOptions);
        title->name = "alertTitle";
        title->fill = PaperPanel::ink;
        title->x = cx;
        title->y = y + titleH / 2.0;
        y += titleH + (messageH > 0.0 ? 30.0 : 0.0);
    }
    if (messageH > 0.0) {
        Handle<Text> message = engine.newText(root.get(), messageOptions);
        message->name = "alertMessage";
        message->fill = PaperPanel::ink;
        message->x = cx;
        message->y = y + messageH / 2.0;
        y += messageH;
    }
    y += 56.0;
    // A brushed rule between the texts and the buttons: ink fading out at both ends.
    Handle<Rect> rule = engine.newRect(root.get(), cx, y + 1.0, inner, 2.0);
    rule->setFillColor(PaperPanel::ink.r, PaperPanel::ink.g, PaperPanel::ink.b, 0.45);
    Handle<Rect> seal = engine.newRect(root.get(), cx, y + 1.0, 18.0, 18.0);
    seal->fill = PaperPanel::vermilion;
    seal->rotation = 45.0;
    y += 2.0 + 44.0;

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        double bx = cx;
        double by = y + PaperPanel::buttonHeight / 2.0;
        double bw = widths[i];
        if (stacked) {
            bw = inner;
            by += static_cast<double>(i) * (PaperPanel::buttonHeight + 24.0);
        } else {
            // Widths 260 and 300 give a row of 592. The second button starts at cx - 296 + 292 =
            // cx - 4 and is centred on cx + 146.
            double left = cx - row / 2.0;
            for (std::size_t k = 0; k < i; ++k) {
                left += widths[k] + kButtonGap;
            }
            bx = left + bw / 2.0;
        }
        // The first button is the default one (Enter presses it): drawn filled.
        const bool primary = i == 0;
        Group& button = PaperPanel::button(engine, *root, buttons_[i], bx, by, bw,
                                           PaperPanel::buttonHeight, primary);
        button.name = "alertButton" + std::to_string(i + 1);
        // Indices handed out start at 1, since 0 means closed without a click.
        const int index = static_cast<int>(i) + 1;
        PaperPanel::makePressable(engine, button, primary, [press, index] { press(index); });
    }
}

void Alert::hide() {
    if (Group* root = root_.get()) {
        root->removeSelf();
    }
    root_.reset();
}

void Alert::finish(int index) {
    // The callback is moved out and the member cleared before the call, so a callback that reaches
    // finish() again finds nothing to run.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) {
        callback(index);
    }
}

}  // namespace maros

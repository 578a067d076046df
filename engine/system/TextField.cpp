/*
 * Draws a one-line text box from rectangles and texts, and lays them out again whenever its state
 * changes. The constructor makes no children: build() creates them, and until then the setters
 * only store their values, which build() picks up through its closing refresh(). The typed text
 * and the composition are separate strings drawn end to end, with the caret after both. Time comes
 * in from outside through blink().
 */
#include "engine/system/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/system/PaperPanel.h"

namespace maros {

namespace {

// Half a blink period: the caret is lit this long, then dark this long.
constexpr double kBlinkMs = 530.0;

}  // namespace

const char* textFieldPhaseName(TextFieldPhase phase) {
    switch (phase) {
        case TextFieldPhase::Began:
            return "began";
        case TextFieldPhase::Editing:
            return "editing";
        case TextFieldPhase::Submitted:
            return "submitted";
        case TextFieldPhase::Ended:
            return "ended";
    }
    return "?";
}

TextField::TextField(Engine& engine, double width, double height)
    : engine_(engine), width_(std::max(width, 1.0)), height_(std::max(height, 1.0)) {}

TextField::~TextField() = default;

// refresh() does nothing unless all the text, underline and caret handles are set, so it has to
// come last here.
void TextField::build() {
    frame_ = engine_.newRect(this, 0.0, 0.0, width_, height_);
    frame_->fill = PaperPanel::ink;
    Handle<Rect> face = engine_.newRect(this, 0.0, 0.0, width_ - 4.0, height_ - 4.0);
    face->setFillColor(1.0, 0.995, 0.98);
    // The text scrolls inside the box and is cut at its edges.
    Handle<Group> clipper = engine_.newGroup(this);
    // refresh() computes the same padding, and the two must change together. For a 600 x 100 field
    // it is min(22, 60) = 22: the clip ends at 289 and the text at 278, which leaves room for the
    // caret past the last character.
    const double pad = std::min(height_ * 0.22, width_ * 0.1);
    Bounds clip;
    clip.add(-width_ / 2.0 + pad * 0.5, -height_ / 2.0);
    clip.add(width_ / 2.0 - pad * 0.5, height_ / 2.0);
    clipper->clip = clip;
    clipper_ = clipper;
    TextOptions options;
    options.font = std::string(Text::systemFont);
    options.fontSize = height_ * 0.52;
    hint_ = engine_.newText(clipper.get(), options);
    hint_->setFillColor(0.55, 0.52, 0.48);
    shown_ = engine_.newText(clipper.get(), options);
    shown_->fill = PaperPanel::ink;
    composing_ = engine_.newText(clipper.get(), options);
    composing_->setFillColor(0.25, 0.3, 0.55);
    underline_ = engine_.newRect(clipper.get(), 0.0, 0.0, 1.0, 3.0);
    underline_->setFillColor(0.25, 0.3, 0.55);
    caret_ = engine_.newRect(clipper.get(), 0.0, 0.0, 4.0, height_ * 0.6);
    caret_->fill = PaperPanel::vermilion;
    // With the anchor at the left edge, x is where a text starts, which refresh() relies on to
    // join the pieces.
    for (Text* t : {hint_.get(), shown_.get(), composing_.get()}) {
        t->anchorX = 0.0;
    }
    underline_->anchorX = 0.0;
    refresh();
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    refresh();
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    refresh();
}

void TextField::setComposition(std::string composition) {
    composition_ = std::move(composition);
    refresh();
}

// Restarting the blink clock makes the caret start lit. Losing focus discards an unfinished
// composition; it is not added to the text.
void TextField::setFocused(bool focused) {
    focused_ = focused;
    blinkMs_ = 0.0;
    if (!focused) {
        composition_.clear();
    }
    refresh();
}

void TextField::blink(double ms) {
    blinkMs_ += ms;
    if (Rect* caret = caret_.get()) {
        // One period is 1060 ms: at 500 the caret shows, at 700 it is dark, and at 1100 the
        // remainder is 40, so it shows again.
        caret->visible = focused_ && std::fmod(blinkMs_, 2.0 * kBlinkMs) < kBlinkMs;
    }
}

void TextField::refresh() {
    Text* shown = shown_.get();
    Text* hint = hint_.get();
    Text* composing = composing_.get();
    Rect* underline = underline_.get();
    Rect* caret = caret_.get();
    if (!shown || !hint || !composing || !underline || !caret) {
        return;
    }
    const double pad = std::min(height_ * 0.22, width_ * 0.1);
    const double left = -width_ / 2.0 + pad;
    const double right = width_ / 2.0 - pad;
    // The new strings must be set before the widths are read below, or the layout would follow the
    // old text.
    shown->setText(text_);
    composing->setText(composition_);
    hint->setText(placeholder_);
    hint->visible = text_.empty() && composition_.empty();
    // Keep the end of the text (where typing happens) in view.
    const double used = shown->width() + composing->width();
    // With limits -278 and 278, a 300-unit text starts at -278. One of 700 units starts at 278 -
    // 700 = -422, so its end sits on the right limit and its beginning is clipped.
    const double start = used > right - left ? right - used : left;
    shown->x = start;
    hint->x = left;
    composing->x = start + shown->width();
    underline->x = composing->x;
    underline->y = height_ * 0.3;
    underline->setSize(std::max(composing->width(), 1.0), 3.0);
    underline->visible = !composition_.empty();
    caret->x = start + used + 3.0;
    // Any refresh lights a focused caret, whatever the blink phase; the next blink() call applies
    // the phase again.
    caret->visible = focused_;
}

}  // namespace maros

#pragma once

#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Rect;
class Text;
class TextField;

enum class TextFieldPhase { Began, Editing, Submitted, Ended };

const char* textFieldPhaseName(TextFieldPhase phase);

// What a text field reports. `text` is the field's text when the event is made (while
// editing: the new text); `oldText` and `newCharacters` are set while editing.
struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Began;
    std::string text;
    std::string oldText;
    std::string newCharacters;
    TextField* target = nullptr;
};

// A one-line text field of width x height units centred on its (x, y): a white paper box with
// an ink frame, the text in the system font (or the grey placeholder while empty), the caret
// while it has the keyboard, and the IME composition underlined after the text. Made through
// Native::newTextField; the keyboard (SDL text input) follows Native's keyboard focus.
//
// The engine sets no length limit; a listener may replace the text (setText) while handling
// "editing", and the field then shows that text.
class TextField : public Group {
  public:
    using Listener = std::function<void(const TextFieldEvent&)>;

    TextField(Engine& engine, double width, double height);
    ~TextField() override;

    const std::string& text() const { return text_; }
    // Sets the text without an event.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    // The IME's text being composed (not yet part of text()).
    const std::string& composition() const { return composition_; }
    void setComposition(std::string composition);

    void setListener(Listener listener) { listener_ = std::move(listener); }
    const Listener& listener() const { return listener_; }

    double fieldWidth() const { return width_; }
    double fieldHeight() const { return height_; }

    // Called by Native.
    void setFocused(bool focused);
    bool focused() const { return focused_; }
    void blink(double ms);

  private:
    friend class Native;
    void build();
    void refresh();

    Engine& engine_;
    double width_;
    double height_;
    std::string text_;
    std::string placeholder_;
    std::string composition_;
    Listener listener_;
    bool focused_ = false;
    double blinkMs_ = 0.0;
    Handle<Group> clipper_;
    Handle<Rect> frame_;
    Handle<Text> shown_;
    Handle<Text> hint_;
    Handle<Text> composing_;
    Handle<Rect> underline_;
    Handle<Rect> caret_;
};

}  // namespace maros

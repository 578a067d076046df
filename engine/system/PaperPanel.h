#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace maros {

class Engine;
class Group;
class Rect;
class Texture;
struct Color;
struct TextOptions;

// The look of the engine's own dialogs (alert, share sheet): a washi-paper panel with a thin
// sumi-ink border and a soft shadow, ink texts and vermilion buttons. Sizes are content units.
class PaperPanel {
  public:
    static const Color ink;
    static const Color vermilion;
    static const Color paper;

    // A 512 x 512 picture of washi paper (warm white with fibres), made from a fixed seed so
    // that every run draws the same pixels. Null when SDL cannot make it.
    static std::shared_ptr<Texture> makeWashi(SDL_Renderer* renderer);

    // The panel of width x height centred on (cx, cy) in `parent`: shadow, border, paper.
    static void build(Engine& engine, Group& parent, const std::shared_ptr<Texture>& washi,
                      double cx, double cy, double width, double height);

    // A full-screen veil behind a modal dialog that takes every touch.
    static void veil(Engine& engine, Group& parent, double opacity);

    // A button of width x height centred on (cx, cy): vermilion frame and label on paper, or
    // filled when `primary`. Returns the group; its child named "face" is the fill.
    static Group& button(Engine& engine, Group& parent, const std::string& label, double cx,
                         double cy, double width, double height, bool primary);
    // Shows a button pressed (darker) or at rest.
    static void setPressed(Group& button, bool pressed, bool primary);
    // Makes `button` pressable: it holds the touch from the press, shows itself pressed while
    // the finger is on it, and runs `action` when the touch ends on it.
    static void makePressable(Engine& engine, Group& button, bool primary,
                              std::function<void()> action);
    // A dialog text: `text` in `font` at `fontSize`, wrapped to `width` and centred.
    static TextOptions centredText(std::string text, std::string_view font, double fontSize,
                                   double width);
    // Width a button needs for its label.
    static double buttonWidth(Engine& engine, const std::string& label);

    static constexpr double buttonHeight = 112.0;
    static constexpr double buttonFontSize = 46.0;
};

}  // namespace maros

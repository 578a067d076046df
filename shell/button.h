#pragma once

#include <functional>
#include <string_view>

#include "engine/tiled/TiledLayout.h"

namespace maros {

class DisplayObject;
class Engine;

// Press feedback and the tap action of a layout button.
//
// Fields on the object: "myText", a Handle<Text> to its label; "action", a
// std::function<void()> that the screen sets (setAction) and that runs once per completed
// touch. The press mark (which touch is held, whether the press came from the tall-screen size)
// lives with the object's touch listener.
namespace button {

// Gives `object` its label and its touch handling, and returns it. `scaling` is the screen's
// scaling (0.85 on a tall screen, else 1).
//
// A touch that begins on the button takes the touch focus, so the rest of the touch comes here
// wherever the finger goes. While held the button and its label are at 0.95 when the button
// was at scale 1, else at 0.95 x scaling. When the touch ends or is cancelled they go back to
// 1, or to `scaling` when the press was not at scale 1; then the focus is released and the
// action runs, wherever the finger is. Every touch that reaches the button is taken. The button
// never locks itself: screens that must ignore a second tap keep their own flag.
DisplayObject& create(Engine& engine, DisplayObject& object, TiledLayout& layout, double scaling);

// For TiledLayout::extend("button", ...).
TiledLayout::Extension extension(Engine& engine, double scaling);

void setAction(DisplayObject& object, std::function<void()> action);
// The same for the layout's object `name`; a layout without it is left as it is.
void setAction(const TiledLayout& layout, std::string_view name, std::function<void()> action);

// Blank labels are what every layout gives; this shows where a layout forgot one.
inline constexpr const char* kNoText = "no text entered...";

}  // namespace button
}  // namespace maros

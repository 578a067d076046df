#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/tiled/TiledLayout.h"

namespace maros {

class DisplayObject;
class Engine;
class Text;

// Turns a layout object into a text.
namespace text {

// The object becomes invisible (alpha 0) and a text takes its place, in front of it in its
// layer group: system font; size from the property "fsize" (36 when absent); alignment from
// "align" ("left", "center", "right"; "center" when absent or unknown); as wide as the object,
// at its position with its vertical anchor. It shows the object's "text" (kNoText when absent),
// cut by "truncate" (see truncated) and coloured by "col" through setColor ("black" when
// absent). The text is stored in the field "myText" (a Handle<Text>). Returns the object.
DisplayObject& create(Engine& engine, DisplayObject& object, TiledLayout& layout);

// For TiledLayout::extend("text", ...).
TiledLayout::Extension extension(Engine& engine);

// Colours the object's "myText": "grey" 150, 150, 150; "black" 0, 0, 0; "white" 255, 255, 255;
// "yellow" 255, 205, 133. Any other name leaves the colour as it is. Returns whether it knew the
// name.
bool setColor(DisplayObject& object, std::string_view name);

// The text unchanged when it has at most `limit` characters (UTF-8 code points), else its first
// `limit` characters followed by "…". A negative limit counts as 0.
std::string truncated(std::string_view text, long long limit);

// A property as the text it shows: strings as they are, numbers in their shortest form, bools
// as "true" or "false"; nothing when the object has no such property.
std::optional<std::string> propertyText(const DisplayObject& object, std::string_view key);

// Draws the text at `scale`, or smaller when it would be wider than maxWidth (content units),
// so that a name longer than its box (a hand-edited file) stays within it.
void fitWidth(Text& text, double maxWidth, double scale);

inline constexpr const char* kNoText = "no text entered...";
inline constexpr const char* kEllipsis = "\u2026";

}  // namespace text
}  // namespace maros

#pragma once

#include "engine/tiled/TiledLayout.h"

namespace maros {

class DisplayObject;
class Engine;
class OwnerScope;

// The pulsing marker of a layout "circle" object.
namespace circle {

// Sets the object's scale to 0.6, then pulses without end: scale 0.6 and alpha 1, then a
// transition over 1000 ms to scale 1 and alpha 0 tagged "trans", and on its completion the
// next pulse. It stops when the "trans" transitions are cancelled (the screen does so as it
// hides), when `owner` cancels its transitions, or when the object dies. Returns the object.
DisplayObject& create(Engine& engine, DisplayObject& object, TiledLayout& layout,
                      const OwnerScope* owner = nullptr);

// For TiledLayout::extend("circle", ...).
TiledLayout::Extension extension(Engine& engine, const OwnerScope* owner = nullptr);

inline constexpr const char* kPulseTag = "trans";

}  // namespace circle
}  // namespace maros

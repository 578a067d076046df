#pragma once

#include <functional>

namespace maros {

class DisplayObject;
class Engine;

// The touch handling of a picture that reacts by itself (not a layout button): a press takes
// the touch focus, so the release comes back here wherever the finger goes. A cancelled touch
// is not a tap: the object gets its cancel call, never its release.
namespace PressTouch {

struct Phases {
    // Began. False: the touch is ignored (taken, so nothing beneath sees it, but not held).
    std::function<bool()> press;
    // Ended while held, after the focus was released.
    std::function<void()> release;
    // Cancelled while held, after the focus was released; undoes what press did.
    std::function<void()> cancel;
};

// Replaces the object's touch listener. One touch is held at a time; other touches that
// reach the object while one is held are taken and ignored.
void attach(Engine& engine, DisplayObject& object, Phases phases);

}  // namespace PressTouch
}  // namespace maros

/*
 * Tracks one touch per object and turns its phases into the press, release and cancel calls. An
 * accepted press stores the touch id and takes the focus; the end or cancel of that same id clears
 * both before the matching call runs.
 */
#include "shell/PressTouch.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/TouchRouter.h"

namespace maros::PressTouch {

void attach(Engine& engine, DisplayObject& object, Phases phases) {
    // Shared, so that copies of the listener see the same held id.
    auto held = std::make_shared<std::optional<std::int64_t>>();
    TouchRouter& router = engine.touch();
    object.setTouchListener([held, phases = std::move(phases), &router](const TouchEvent& event) {
        switch (event.phase) {
            case TouchPhase::Began:
                if (!held->has_value() && (!phases.press || phases.press())) {
                    router.setFocus(event.target, event.id);
                    *held = event.id;
                }
                break;
            case TouchPhase::Moved:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                // An empty held equals no id, so the end of a refused touch stops here too.
                if (*held != event.id) {
                    break;
                }
                held->reset();
                router.setFocus(nullptr, event.id);
                // A copy: the call may replace this listener or remove the object.
                const auto call = event.phase == TouchPhase::Ended ? phases.release : phases.cancel;
                if (call) {
                    call();
                }
                break;
            }
        }
        return true;
    });
}

}  // namespace maros::PressTouch

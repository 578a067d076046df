#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/Handle.h"
#include "engine/display/TouchEvent.h"

namespace maros {

class DisplayObject;
class Group;
class Stage;

// Routes content-space touches. An event goes to the object that has the focus of its touch;
// otherwise front to back through the tree to the first listener whose object lies under the
// point and that takes it (returns true); what nobody took goes to the screen-wide listeners.
// An object that is invisible, or at alpha 0 (itself or through an ancestor), takes no touch
// unless it is hit-testable. While scenes are blocked (a scene change runs), only the system
// layer and the overlay get touches.
class TouchRouter {
  public:
    using ScreenListener = std::function<bool(const TouchEvent&)>;
    using ListenerId = std::uint64_t;

    explicit TouchRouter(Stage& stage);
    ~TouchRouter();

    // Events of touch `id` go to `object` until the focus is released (null) or the touch
    // ends; a dead focus object releases it.
    void setFocus(DisplayObject* object, std::int64_t id);
    DisplayObject* focus(std::int64_t id) const;

    ListenerId addScreenListener(ScreenListener listener);
    // Safe from inside a listener.
    void removeScreenListener(ListenerId id);

    void setScenesBlocked(bool blocked) { scenesBlocked_ = blocked; }
    bool scenesBlocked() const { return scenesBlocked_; }

    // Routes one event; the start point is filled in from the touch's began. Returns true when
    // an object or screen listener took it.
    bool dispatch(TouchEvent event);
    // Cancels every touch in progress (phase cancelled at its last point).
    void cancelAll();

    // Events queued by the driver or the platform layer, dispatched at the next frame's input.
    void queue(const TouchEvent& event) { queued_.push_back(event); }
    void dispatchQueued();

    // The front-most visible object that lies under the point and takes touches by the rules
    // above, listener or not (for tests and the driver).
    DisplayObject* objectAt(double x, double y) const;

  private:
    bool routeTree(DisplayObject& object, const TouchEvent& event, bool shownAbove,
                   bool hitTestableAbove);

    Stage& stage_;
    bool scenesBlocked_ = false;
    struct ActiveTouch {
        double xStart = 0.0;
        double yStart = 0.0;
        double x = 0.0;
        double y = 0.0;
        Handle<DisplayObject> focus;
    };
    std::unordered_map<std::int64_t, ActiveTouch> active_;
    std::vector<std::pair<ListenerId, ScreenListener>> screenListeners_;
    ListenerId nextListenerId_ = 1;
    std::vector<TouchEvent> queued_;
    std::vector<TouchEvent> dispatching_;
};

}  // namespace maros

/*
 * Decides which object or listener gets a touch event. dispatch keeps one record per touch id with
 * the start point, last point and focus, then tries the focus, the stage's layers from front to
 * back through routeTree, and the screen listeners, in that order. frontMostAt only searches; it
 * serves objectAt and the check whether a group with a listener is really touched. Queued and
 * cancelled events go through dispatch as well, so they share its record keeping. Listeners may
 * change the tree or the listener list during a pass, hence the copies and the deferred removal.
 */
#include "engine/display/TouchRouter.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Stage.h"

namespace maros {

namespace {

// Whether a clipped group hides the content point from its children.
bool clippedOut(const DisplayObject& object, double x, double y) {
    if (object.kind() != DisplayKind::Group) {
        return false;
    }
    const auto& group = static_cast<const Group&>(object);
    if (!group.clip) {
        return false;
    }
    const Point p = group.contentToLocal(x, y);
    const Bounds& box = *group.clip;
    // The box is in the group's own coordinates and its edges count as inside: with x from 0 to
    // 100, a local x of 100 passes and 100.5 is hidden. An empty box hides everything.
    return box.empty() || p.x < box.xMin || p.x > box.xMax || p.y < box.yMin || p.y > box.yMax;
}

// Returns the front-most leaf under the point, never a group. A hidden group is still searched,
// because a descendant may be hit-testable; both flags are handed down so that a leaf knows the
// state of its ancestors.
DisplayObject* frontMostAt(const DisplayObject& object, double x, double y, bool shownAbove,
                           bool hitTestableAbove) {
    const bool shown = shownAbove && object.visible && object.alpha > 0.0;
    const bool hitTestable = hitTestableAbove || object.isHitTestable;
    if (object.kind() == DisplayKind::Group) {
        if (clippedOut(object, x, y)) {
            return nullptr;
        }
        const auto& children = static_cast<const Group&>(object).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (DisplayObject* found = frontMostAt(**it, x, y, shown, hitTestable)) {
                return found;
            }
        }
        return nullptr;
    }
    if ((shown || hitTestable) && object.hitTest(x, y)) {
        return const_cast<DisplayObject*>(&object);
    }
    return nullptr;
}

}  // namespace

TouchRouter::TouchRouter(Stage& stage) : stage_(stage) {}

TouchRouter::~TouchRouter() = default;

void TouchRouter::setFocus(DisplayObject* object, std::int64_t id) {
    auto it = active_.find(id);
    if (object == nullptr) {
        if (it != active_.end()) {
            it->second.focus.reset();
        }
        return;
    }
    if (it == active_.end()) {
        // A focus may be set before its touch begins; the began event then fills in the start
        // point and keeps this focus.
        it = active_.emplace(id, ActiveTouch{}).first;
    }
    it->second.focus = Handle<DisplayObject>(object->shared());
}

DisplayObject* TouchRouter::focus(std::int64_t id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.focus.get();
}

TouchRouter::ListenerId TouchRouter::addScreenListener(ScreenListener listener) {
    const ListenerId id = nextListenerId_++;
    screenListeners_.emplace_back(id, std::move(listener));
    return id;
}

void TouchRouter::removeScreenListener(ListenerId id) {
    // Only empties the entry: dispatch walks the list by index, and erasing here would shift the
    // entries under it.
    for (auto& entry : screenListeners_) {
        if (entry.first == id) {
            entry.second = nullptr;  // swept after any pass in progress
        }
    }
}

// Children come before their group, so a group's listener hears only what its children did not
// take.
bool TouchRouter::routeTree(DisplayObject& object, const TouchEvent& event, bool shownAbove,
                            bool hitTestableAbove) {
    if (object.isRemoved()) {
        return false;
    }
    const bool shown = shownAbove && object.visible && object.alpha > 0.0;
    const bool hitTestable = hitTestableAbove || object.isHitTestable;
    if (object.kind() == DisplayKind::Group && clippedOut(object, event.x, event.y)) {
        return false;
    }
    if (object.kind() == DisplayKind::Group) {
        // A listener may change the children: walk a copy, keeping each child alive.
        const std::vector<std::shared_ptr<DisplayObject>> children =
            static_cast<Group&>(object).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (routeTree(**it, event, shown, hitTestable)) {
                return true;
            }
        }
    }
    // Checked again because a child's listener may have removed this object in the meantime.
    if (!object.hasTouchListener() || !(shown || hitTestable) || object.isRemoved()) {
        return false;
    }
    // A group counts as touched only where one of its leaves is. The flags from above are passed,
    // since frontMostAt adds the group's own state itself.
    if (object.kind() == DisplayKind::Group
            ? frontMostAt(object, event.x, event.y, shownAbove, hitTestableAbove) == nullptr
            : !object.hitTest(event.x, event.y)) {
        return false;
    }
    return object.dispatchTouch(event);
}

bool TouchRouter::dispatch(TouchEvent event) {
    auto it = active_.find(event.id);
    // An event of an unknown touch starts a record at its own point, whatever its phase.
    if (event.phase == TouchPhase::Began || it == active_.end()) {
        ActiveTouch touch;
        touch.xStart = event.x;
        touch.yStart = event.y;
        if (it != active_.end()) {
            touch.focus = it->second.focus;  // a focus set before the touch began is kept
        }
        it = active_.insert_or_assign(event.id, touch).first;
    }
    event.xStart = it->second.xStart;
    event.yStart = it->second.yStart;
    it->second.x = event.x;
    it->second.y = event.y;
    const bool last = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled;

    bool taken = false;
    // The lock keeps the object alive while its listener runs.
    if (std::shared_ptr<DisplayObject> focused = it->second.focus.lock()) {
        // The focus keeps the touch wherever the finger goes; a focused object inside the
        // scenes gets nothing while they are blocked.
        bool inScenes = false;
        for (const Group* p = focused->parent(); p != nullptr; p = p->parent()) {
            inScenes = inScenes || p == &stage_.scenes();
        }
        if (!(inScenes && scenesBlocked_)) {
            focused->dispatchTouch(event);
        }
        // Taken even if the listener refused the event or the scenes are blocked, so no other
        // object sees a focused touch.
        taken = true;
    } else {
        Group& root = stage_.root();
        const std::vector<std::shared_ptr<DisplayObject>> layers = root.children();
        for (auto layer = layers.rbegin(); layer != layers.rend() && !taken; ++layer) {
            if (scenesBlocked_ && layer->get() == &stage_.scenes()) {
                continue;
            }
            taken = routeTree(**layer, event, true, false);
        }
        if (!taken && !scenesBlocked_) {
            // Listeners added during the pass lie beyond this count and wait for the next event.
            const std::size_t count = screenListeners_.size();
            for (std::size_t i = 0; i < count && !taken; ++i) {
                // A copy, because the listener may remove itself or make the list grow while it
                // runs.
                ScreenListener listener = screenListeners_[i].second;
                if (listener) {
                    TouchEvent copy = event;
                    copy.target = nullptr;
                    taken = listener(copy);
                }
            }
            std::erase_if(screenListeners_, [](const auto& entry) { return !entry.second; });
        }
    }
    if (last) {
        // Erased by id, since listeners may have changed the map and made the iterator invalid.
        // The focus of the touch ends here too.
        active_.erase(event.id);
    }
    return taken;
}

void TouchRouter::cancelAll() {
    // Collected first, because dispatch erases each cancelled touch from the map being read.
    std::vector<TouchEvent> cancels;
    for (const auto& [id, touch] : active_) {
        TouchEvent event;
        event.id = id;
        event.phase = TouchPhase::Cancelled;
        event.x = touch.x;
        event.y = touch.y;
        cancels.push_back(event);
    }
    for (const TouchEvent& event : cancels) {
        dispatch(event);
    }
}

void TouchRouter::dispatchQueued() {
    dispatching_.clear();
    // After the swap, events queued by a listener land in the empty queue and wait for the next
    // call.
    dispatching_.swap(queued_);
    for (const TouchEvent& event : dispatching_) {
        dispatch(event);
    }
    dispatching_.clear();
}

DisplayObject* TouchRouter::objectAt(double x, double y) const {
    const auto& layers = stage_.root().children();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (scenesBlocked_ && layer->get() == &stage_.scenes()) {
            continue;
        }
        if (DisplayObject* found = frontMostAt(**layer, x, y, true, false)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace maros

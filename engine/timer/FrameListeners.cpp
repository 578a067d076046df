/*
 * Keeps the callbacks that run once per frame and gives them the list's running clock. Removal by
 * handle, by owner or of everything ends entries through the same pending list, which marks them
 * at once and destroys them only when no pass is running.
 */
#include "engine/timer/FrameListeners.h"

#include <utility>

#include "engine/core/Log.h"

namespace maros {

FrameListeners::FrameListeners() = default;
FrameListeners::~FrameListeners() = default;

FrameListenerHandle FrameListeners::add(FrameCallback callback, const OwnerScope* owner) {
    Entry entry;
    entry.callback = std::move(callback);
    entry.owner = owner;
    return FrameListenerHandle{entries_.add(std::move(entry))};
}

std::size_t FrameListeners::remove(FrameListenerHandle handle) {
    if (!handle) {
        return 0;
    }
    return entries_.endWhere([&](const Entry& e) { return e.id == handle.id; });
}

std::size_t FrameListeners::removeOwner(const OwnerScope* owner) {
    // Listeners added without an owner store null, so without this check a null owner would remove
    // all of those.
    if (owner == nullptr) {
        return 0;
    }
    return entries_.endWhere([&](const Entry& e) { return e.owner == owner; });
}

std::size_t FrameListeners::removeAll() {
    return entries_.endWhere([](const Entry&) { return true; });
}

bool FrameListeners::contains(FrameListenerHandle handle) const {
    return handle && entries_.contains(handle.id);
}

std::size_t FrameListeners::size() const {
    return entries_.liveCount();
}

void FrameListeners::advance(double ms) {
    if (entries_.advancing()) {
        logWarning("FrameListeners::advance called from inside a frame listener; ignored");
        return;
    }
    time_ += ms;
    // Built once, before the pass, so the callbacks of one frame all get the same time.
    const FrameEvent event{time_, ms};
    entries_.pass([&](Entry& entry) {
        if (entry.callback) {
            entry.callback(event);
        }
    });
}

}  // namespace maros

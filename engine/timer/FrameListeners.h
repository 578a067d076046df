#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/timer/FrameListenerHandle.h"
#include "engine/timer/PendingList.h"

namespace maros {

class OwnerScope;

struct FrameEvent {
    double time = 0.0;   // ms since the list was made, this frame included
    double delta = 0.0;  // ms this frame advanced (1000 / 60 at the app's frame rate)
};

using FrameCallback = std::function<void(const FrameEvent&)>;

// Callbacks run once per frame, in the order they were added.
//
// Contracts: add and remove are safe from inside any callback, its own included. A listener
// removed during a pass is not called later in that pass; one added during a pass is first
// called on the next frame.
class FrameListeners {
  public:
    FrameListeners();
    ~FrameListeners();
    FrameListeners(const FrameListeners&) = delete;
    FrameListeners& operator=(const FrameListeners&) = delete;

    FrameListenerHandle add(FrameCallback callback, const OwnerScope* owner = nullptr);

    // Each returns how many listeners it removed.
    std::size_t remove(FrameListenerHandle handle);
    std::size_t removeOwner(const OwnerScope* owner);
    std::size_t removeAll();

    bool contains(FrameListenerHandle handle) const;
    std::size_t size() const;

    void advance(double ms);

  private:
    struct Entry {
        std::uint64_t id = 0;
        bool live = true;
        FrameCallback callback;
        const OwnerScope* owner = nullptr;
    };

    PendingList<Entry> entries_;
    double time_ = 0.0;
};

}  // namespace maros

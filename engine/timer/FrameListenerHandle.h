#pragma once

#include <cstdint>

namespace maros {

// Names one per-frame listener of a FrameListeners list. The default handle names none.
struct FrameListenerHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(FrameListenerHandle, FrameListenerHandle) = default;
};

}  // namespace maros

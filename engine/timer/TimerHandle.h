#pragma once

#include <cstdint>

namespace maros {

// Names one timer of a Timers manager. The default handle names none. Cancelling a handle whose
// timer has ended does nothing.
struct TimerHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

}  // namespace maros

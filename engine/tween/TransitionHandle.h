#pragma once

#include <cstdint>

namespace maros {

// Names one transition of a Transitions manager. The default handle names none. A handle stays
// safe to use after its transition ended: cancelling it then does nothing.
struct TransitionHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(TransitionHandle, TransitionHandle) = default;
};

}  // namespace maros

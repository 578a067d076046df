#pragma once

#include <cstdint>

#include "engine/core/Clock.h"

namespace maros {

// SDL's performance counter; waiting sleeps for whole milliseconds and then spins the rest.
class RealClock : public Clock {
  public:
    RealClock();
    double nowMs() const override;
    void waitUntil(double ms) override;

  private:
    std::uint64_t start_;
    double ticksPerMs_;
};

}  // namespace maros

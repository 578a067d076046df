/*
 * A clock that moves only when waitUntil jumps it forward; earlier times leave it unchanged.
 */
#pragma once

#include "engine/core/Clock.h"

namespace maros {

class VirtualClock : public Clock {
  public:
    double nowMs() const override { return now_; }
    void waitUntil(double ms) override {
        if (ms > now_) {
            now_ = ms;
        }
    }

  private:
    double now_ = 0.0;
};

}  // namespace maros

#pragma once

namespace maros {

// The time source of the main loop, in milliseconds from an arbitrary start. The app runs on
// a real clock; the headless driver on a virtual one that moves only when told, so a test
// that waits 800 ms runs its 48 frames at once.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
    // Returns once nowMs() >= ms (a virtual clock jumps there).
    virtual void waitUntil(double ms) = 0;
};

}  // namespace maros

#pragma once

#include <memory>
#include <vector>

#include "engine/timer/FrameListeners.h"
#include "engine/timer/Timers.h"
#include "engine/tween/Transitions.h"

namespace maros {

class Tweenable;

// What one owner (a scene) has started on the engine's three frame managers. Everything
// started through the scope, or started directly with `owner` set to it, is cancelled by
// cancelAll() and by the destructor, so no late callback reaches an owner that is gone.
//
// Ownership: the scope refers to the managers and must not outlive them (the engine owns the
// managers and outlives every scene). A scope is neither copied nor moved, since pending work
// names it by address.
class OwnerScope {
  public:
    OwnerScope(Transitions& transitions, Timers& timers, FrameListeners& listeners);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

    // As the managers' own calls, with the owner set to this scope (any owner in the options
    // is replaced).
    TransitionHandle to(std::weak_ptr<Tweenable> target, std::vector<TweenProperty> endValues,
                        TweenOptions options = {});
    TransitionHandle from(std::weak_ptr<Tweenable> target, std::vector<TweenProperty> startValues,
                          TweenOptions options = {});
    TimerHandle startTimer(double delayMs, TimerCallback callback, int iterations = 1);
    FrameListenerHandle addFrameListener(FrameCallback callback);

    // Cancels every pending transition and timer and removes every listener of this scope;
    // none of their callbacks runs afterwards. Safe from inside any of those callbacks. The
    // scope stays usable.
    void cancelAll();

    Transitions& transitions() { return transitions_; }
    Timers& timers() { return timers_; }
    FrameListeners& frameListeners() { return listeners_; }

  private:
    Transitions& transitions_;
    Timers& timers_;
    FrameListeners& listeners_;
};

}  // namespace maros

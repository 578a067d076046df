/*
 * Starts transitions, timers and frame listeners stamped with this scope's address, so that one
 * call can end them together. The managers hold the pending work; the scope keeps no list of its
 * own and finds its work again by that address.
 */
#include "engine/timer/OwnerScope.h"

#include <utility>

namespace maros {

OwnerScope::OwnerScope(Transitions& transitions, Timers& timers, FrameListeners& listeners)
    : transitions_(transitions), timers_(timers), listeners_(listeners) {}

OwnerScope::~OwnerScope() {
    cancelAll();
}

TransitionHandle OwnerScope::to(std::weak_ptr<Tweenable> target,
                                std::vector<TweenProperty> endValues, TweenOptions options) {
    // The options are this call's own copy, so the caller's stay as they were.
    options.owner = this;
    return transitions_.to(std::move(target), std::move(endValues), std::move(options));
}

TransitionHandle OwnerScope::from(std::weak_ptr<Tweenable> target,
                                  std::vector<TweenProperty> startValues, TweenOptions options) {
    options.owner = this;
    return transitions_.from(std::move(target), std::move(startValues), std::move(options));
}

TimerHandle OwnerScope::startTimer(double delayMs, TimerCallback callback, int iterations) {
    return timers_.start(delayMs, std::move(callback), iterations, this);
}

FrameListenerHandle OwnerScope::addFrameListener(FrameCallback callback) {
    return listeners_.add(std::move(callback), this);
}

// With nothing pending this changes nothing, so the destructor may repeat an earlier call.
void OwnerScope::cancelAll() {
    timers_.cancelOwner(this);
    transitions_.cancelOwner(this);
    listeners_.removeOwner(this);
}

}  // namespace maros

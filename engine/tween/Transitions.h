#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timer/PendingList.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransitionHandle.h"

namespace maros {

class OwnerScope;
class Tweenable;

// One named property and the value a transition takes it to (or, for from(), starts it at).
struct TweenProperty {
    std::string name;
    double value = 0.0;
};

struct TweenOptions {
    double time = 500.0;  // ms from start to end; 0 jumps to the end values
    double delay = 0.0;   // ms before the start values are read and the movement begins
    EasingFunction easing = easing::linear;
    std::string tag{};                   // empty: untagged
    std::function<void()> onComplete{};  // runs after the exact end values are set
    const OwnerScope* owner = nullptr;   // cancelled with this scope (see OwnerScope)
};

// Property transitions on any Tweenable, advanced once per frame.
//
// Contracts:
// - Start values are read from the target when the delay has passed, not when to() is called.
// - The frame that reaches the end sets the exact end values, then calls onComplete.
// - A cancelled transition never calls onComplete; a transition whose target has died is
//   dropped without any call.
// - Every member may be called from inside an onComplete (its own included): starting,
//   cancelling, cancelling all. Transitions started during advance() first move on the next
//   advance(); those started between advances move by the whole ms of the next one.
// - A property the target does not have is skipped (and logged once at start).
class Transitions {
  public:
    Transitions();
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    // Moves the target's properties from their current values to the given ones.
    TransitionHandle to(std::weak_ptr<Tweenable> target, std::vector<TweenProperty> endValues,
                        TweenOptions options = {});
    // Sets the given values when the delay has passed, then moves back to the values the
    // target had at that moment.
    TransitionHandle from(std::weak_ptr<Tweenable> target, std::vector<TweenProperty> startValues,
                          TweenOptions options = {});

    // Each returns how many pending transitions it cancelled.
    std::size_t cancel(TransitionHandle handle);
    std::size_t cancelTag(std::string_view tag);
    std::size_t cancelTarget(const Tweenable& target);
    std::size_t cancelOwner(const OwnerScope* owner);
    std::size_t cancelAll();

    bool isPending(TransitionHandle handle) const;
    std::size_t pendingCount() const;

    // Moves every pending transition on by ms (one frame: 1000 / 60).
    void advance(double ms);

  private:
    struct Entry;

    TransitionHandle start(std::weak_ptr<Tweenable> target, std::vector<TweenProperty> values,
                           TweenOptions options, bool reversed);

    PendingList<Entry> entries_;
};

}  // namespace maros

/*
 * Moves named numeric properties of a target between two values over time. Starting a transition
 * only records an entry with one channel per property; the frame that passes the delay reads the
 * target's current values to fill in the missing side of each channel, and from then on each frame
 * writes eased values until the exact end values are set. Cancelling marks matching entries as
 * ended, and the pending list destroys them once no pass is running.
 */
#include "engine/tween/Transitions.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tweenable.h"

namespace maros {

namespace {

// Frame times are sums of 1000 / 60; without a tolerance, 48 frames could fall short of 800 ms
// by rounding and a transition would end one frame late.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// One transition from its start call to its end. The header only declares this type, so code that
// needs its size or destructor has to stay in this file.
struct Transitions::Entry {
    struct Channel {
        std::string name;
        double start = 0.0;
        double end = 0.0;
        // Set when the start values are read; a channel that stays false is never written to the
        // target.
        bool present = false;
    };

    std::uint64_t id = 0;
    std::weak_ptr<Tweenable> target;
    // Called only while `target` has not expired: one thread, and nothing between that check
    // and the calls can destroy the target. Saves an atomic lock per entry and frame.
    Tweenable* raw = nullptr;
    std::vector<Channel> channels;
    // Counts from the start call and so includes the delay.
    double elapsed = 0.0;
    double time = 0.0;
    double delay = 0.0;
    EasingFunction easing = easing::linear;
    std::string tag;
    std::function<void()> onComplete;
    const OwnerScope* owner = nullptr;
    bool reversed = false;
    bool started = false;
    bool live = true;
};

// Constructor and destructor are defined here because the list's vectors need the complete Entry
// to destroy their elements.
Transitions::Transitions() = default;
Transitions::~Transitions() = default;

TransitionHandle Transitions::to(std::weak_ptr<Tweenable> target,
                                 std::vector<TweenProperty> endValues, TweenOptions options) {
    return start(std::move(target), std::move(endValues), std::move(options), false);
}

TransitionHandle Transitions::from(std::weak_ptr<Tweenable> target,
                                   std::vector<TweenProperty> startValues, TweenOptions options) {
    return start(std::move(target), std::move(startValues), std::move(options), true);
}

TransitionHandle Transitions::start(std::weak_ptr<Tweenable> target,
                                    std::vector<TweenProperty> values, TweenOptions options,
                                    bool reversed) {
    // A target that is already gone gives the default handle and no entry, so onComplete is
    // dropped with the options. The lock also keeps the target alive while its raw address is
    // taken.
    const std::shared_ptr<Tweenable> alive = target.lock();
    if (!alive) {
        return {};
    }
    Entry entry;
    entry.raw = alive.get();
    entry.target = std::move(target);
    entry.channels.reserve(values.size());
    for (TweenProperty& value : values) {
        Entry::Channel channel;
        channel.name = std::move(value.name);
        // For to() the given value is the end; for from() it is the start, and the end is read
        // from the target when the delay has passed.
        (reversed ? channel.start : channel.end) = value.value;
        entry.channels.push_back(std::move(channel));
    }
    entry.time = std::max(0.0, options.time);
    entry.delay = std::max(0.0, options.delay);
    entry.easing = options.easing ? options.easing : easing::linear;
    entry.tag = std::move(options.tag);
    entry.onComplete = std::move(options.onComplete);
    entry.owner = options.owner;
    entry.reversed = reversed;
    return TransitionHandle{entries_.add(std::move(entry))};
}

std::size_t Transitions::cancel(TransitionHandle handle) {
    if (!handle) {
        return 0;
    }
    return entries_.endWhere([&](const Entry& e) { return e.id == handle.id; });
}

std::size_t Transitions::cancelTag(std::string_view tag) {
    return entries_.endWhere([&](const Entry& e) { return e.tag == tag; });
}

std::size_t Transitions::cancelTarget(const Tweenable& target) {
    return entries_.endWhere([&](const Entry& e) { return e.raw == &target; });
}

std::size_t Transitions::cancelOwner(const OwnerScope* owner) {
    if (owner == nullptr) {
        return 0;
    }
    return entries_.endWhere([&](const Entry& e) { return e.owner == owner; });
}

std::size_t Transitions::cancelAll() {
    return entries_.endWhere([](const Entry&) { return true; });
}

bool Transitions::isPending(TransitionHandle handle) const {
    return handle && entries_.contains(handle.id);
}

std::size_t Transitions::pendingCount() const {
    return entries_.liveCount();
}

void Transitions::advance(double ms) {
    if (entries_.advancing()) {
        logWarning("Transitions::advance called from inside a transition callback; ignored");
        return;
    }
    entries_.pass([&](Entry& entry) {
        // Must come before any use of the raw pointer, which dangles once the target is destroyed.
        if (entry.target.expired()) {
            entry.live = false;
            return;
        }
        entry.elapsed += ms;
        if (!entry.started) {
            // The tolerance lets six frames of 1000 / 60 pass a delay of 100 even if their sum
            // rounds to slightly less.
            if (entry.elapsed + kTimeEpsilon < entry.delay) {
                return;
            }
            entry.started = true;
            for (Entry::Channel& channel : entry.channels) {
                double current = 0.0;
                channel.present = entry.raw->getTweenValue(channel.name, current);
                if (!channel.present) {
                    logWarning("transition: target has no property \"", channel.name,
                               "\"; skipped");
                    continue;
                }
                // The current value fills the side the caller did not give. If x is 50 now, from()
                // with x 0 runs 0 to 50, while to() with x 80 runs 50 to 80.
                if (entry.reversed) {
                    channel.end = current;
                } else {
                    channel.start = current;
                }
            }
        }
        // Time beyond the delay already counts as movement: with delay 100, time 200 and elapsed
        // 110, run is 10 and progress 0.05.
        const double run = entry.elapsed - entry.delay;
        // A time of 0 ends here on the first frame past the delay, which also keeps it away from
        // the division below.
        const bool done = entry.time <= 0.0 || run + kTimeEpsilon >= entry.time;
        if (done) {
            for (const Entry::Channel& channel : entry.channels) {
                if (channel.present) {
                    // Writes the stored end itself, since start + (end - start) can differ from it
                    // by rounding.
                    entry.raw->setTweenValue(channel.name, channel.end);
                }
            }
            // Ended before the callback runs, so inside onComplete this transition is no longer
            // pending and cancelling it returns 0.
            entry.live = false;
            // Moved to a local so that the callback and its captures die right after the call
            // instead of waiting for the sweep.
            std::function<void()> onComplete = std::move(entry.onComplete);
            if (onComplete) {
                onComplete();
            }
            return;
        }
        const double eased = entry.easing(run / entry.time);
        for (const Entry::Channel& channel : entry.channels) {
            if (channel.present) {
                entry.raw->setTweenValue(channel.name,
                                         channel.start + (channel.end - channel.start) * eased);
            }
        }
    });
}

}  // namespace maros

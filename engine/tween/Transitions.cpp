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

struct Transitions::Entry {
    struct Channel {
        std::string name;
        double start = 0.0;
        double end = 0.0;
        bool present = false;
    };

    std::uint64_t id = 0;
    std::weak_ptr<Tweenable> target;
    // Called only while `target` has not expired: one thread, and nothing between that check
    // and the calls can destroy the target. Saves an atomic lock per entry and frame.
    Tweenable* raw = nullptr;
    std::vector<Channel> channels;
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
    const std::shared_ptr<Tweenable> alive = target.lock();
    if (!alive) {
        return {};
    }
    Entry entry;
    entry.id = nextId_++;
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
    const TransitionHandle handle{entry.id};
    (advancing_ ? added_ : entries_).push_back(std::move(entry));
    return handle;
}

namespace {

template <class Entries, class Match>
std::size_t cancelWhere(Entries& entries, Match match) {
    std::size_t cancelled = 0;
    for (auto& entry : entries) {
        if (entry.live && match(entry)) {
            // The callback is destroyed by sweep(), never here: its captures may cancel more
            // from their destructors while this loop runs.
            entry.live = false;
            ++cancelled;
        }
    }
    return cancelled;
}

}  // namespace

std::size_t Transitions::cancel(TransitionHandle handle) {
    if (!handle) {
        return 0;
    }
    auto match = [&](const Entry& e) { return e.id == handle.id; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

std::size_t Transitions::cancelTag(std::string_view tag) {
    auto match = [&](const Entry& e) { return e.tag == tag; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

std::size_t Transitions::cancelTarget(const Tweenable& target) {
    auto match = [&](const Entry& e) { return e.raw == &target; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

std::size_t Transitions::cancelOwner(const OwnerScope* owner) {
    if (owner == nullptr) {
        return 0;
    }
    auto match = [&](const Entry& e) { return e.owner == owner; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

std::size_t Transitions::cancelAll() {
    auto match = [](const Entry&) { return true; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

bool Transitions::isPending(TransitionHandle handle) const {
    auto match = [&](const Entry& e) { return e.live && e.id == handle.id; };
    return handle && (std::any_of(entries_.begin(), entries_.end(), match) ||
                      std::any_of(added_.begin(), added_.end(), match));
}

std::size_t Transitions::pendingCount() const {
    auto live = [](const Entry& e) { return e.live; };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

void Transitions::advance(double ms) {
    if (advancing_) {
        logWarning("Transitions::advance called from inside a transition callback; ignored");
        return;
    }
    advancing_ = true;
    // By index: entries_ never grows during the pass (new transitions wait in added_), so the
    // reference stays valid even while an onComplete runs.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.live) {
            continue;
        }
        if (entry.target.expired()) {
            entry.live = false;
            continue;
        }
        entry.elapsed += ms;
        if (!entry.started) {
            if (entry.elapsed + kTimeEpsilon < entry.delay) {
                continue;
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
                if (entry.reversed) {
                    channel.end = current;
                } else {
                    channel.start = current;
                }
            }
        }
        const double run = entry.elapsed - entry.delay;
        const bool done = entry.time <= 0.0 || run + kTimeEpsilon >= entry.time;
        if (done) {
            for (const Entry::Channel& channel : entry.channels) {
                if (channel.present) {
                    entry.raw->setTweenValue(channel.name, channel.end);
                }
            }
            entry.live = false;
            std::function<void()> onComplete = std::move(entry.onComplete);
            if (onComplete) {
                onComplete();
            }
            continue;
        }
        const double eased = entry.easing(run / entry.time);
        for (const Entry::Channel& channel : entry.channels) {
            if (channel.present) {
                entry.raw->setTweenValue(channel.name,
                                         channel.start + (channel.end - channel.start) * eased);
            }
        }
    }
    advancing_ = false;
    sweep();
}

void Transitions::sweep() {
    if (advancing_ || sweeping_) {
        return;
    }
    sweeping_ = true;
    // Ended entries go to the graveyard first and are destroyed only once entries_ is whole
    // again, so a callback's destructor that calls back into this manager sees a consistent
    // list. The vectors keep their capacity: a warm frame allocates nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live) {
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
            }
            ++kept;
        } else {
            graveyard_.push_back(std::move(entries_[i]));
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    for (Entry& entry : added_) {
        (entry.live ? entries_ : graveyard_).push_back(std::move(entry));
    }
    added_.clear();
    graveyard_.clear();
    sweeping_ = false;
}

}  // namespace maros

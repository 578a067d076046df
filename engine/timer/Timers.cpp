#include "engine/timer/Timers.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace maros {

namespace {

// Frame times are sums of 1000 / 60; without a tolerance, 48 frames could fall short of 800 ms
// by rounding and a timer would fire one frame late.
constexpr double kTimeEpsilon = 1e-6;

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

Timers::Timers() = default;
Timers::~Timers() = default;

TimerHandle Timers::start(double delayMs, TimerCallback callback, int iterations,
                          const OwnerScope* owner) {
    Entry entry;
    entry.id = nextId_++;
    entry.delay = std::max(0.0, delayMs);
    entry.due = now_ + entry.delay;
    entry.iterations = iterations < 1 ? forever : iterations;
    entry.callback = std::move(callback);
    entry.owner = owner;
    const TimerHandle handle{entry.id};
    (advancing_ ? added_ : entries_).push_back(std::move(entry));
    return handle;
}

std::size_t Timers::cancel(TimerHandle handle) {
    if (!handle) {
        return 0;
    }
    auto match = [&](const Entry& e) { return e.id == handle.id; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

std::size_t Timers::cancelOwner(const OwnerScope* owner) {
    if (owner == nullptr) {
        return 0;
    }
    auto match = [&](const Entry& e) { return e.owner == owner; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

std::size_t Timers::cancelAll() {
    auto match = [](const Entry&) { return true; };
    const std::size_t n = cancelWhere(entries_, match) + cancelWhere(added_, match);
    sweep();
    return n;
}

bool Timers::isPending(TimerHandle handle) const {
    auto match = [&](const Entry& e) { return e.live && e.id == handle.id; };
    return handle && (std::any_of(entries_.begin(), entries_.end(), match) ||
                      std::any_of(added_.begin(), added_.end(), match));
}

std::size_t Timers::pendingCount() const {
    auto live = [](const Entry& e) { return e.live; };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

void Timers::advance(double ms) {
    if (advancing_) {
        logWarning("Timers::advance called from inside a timer callback; ignored");
        return;
    }
    advancing_ = true;
    now_ += std::max(0.0, ms);
    // By index: entries_ never grows during the pass (new timers wait in added_), so the
    // reference stays valid while a callback runs.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.live || entry.due > now_ + kTimeEpsilon) {
            continue;
        }
        const int count = ++entry.count;
        if (entry.iterations != forever && count >= entry.iterations) {
            entry.live = false;
        } else {
            entry.due += entry.delay;
            if (entry.due <= now_ + kTimeEpsilon) {
                // Behind by a whole period or more (a delay shorter than a frame, or a long
                // frame): fire once per frame from here on rather than in bursts.
                entry.due = now_ + entry.delay;
            }
        }
        if (entry.callback) {
            // A one-shot's callback is taken out so that it dies after its call, not at the
            // next sweep; a repeating one stays in place for its next turn.
            if (entry.live) {
                entry.callback(count);
            } else {
                TimerCallback last = std::move(entry.callback);
                last(count);
            }
        }
    }
    advancing_ = false;
    sweep();
}

void Timers::sweep() {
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

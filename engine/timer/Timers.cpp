#include "engine/timer/Timers.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace maros {

namespace {

// Frame times are sums of 1000 / 60; without a tolerance, 48 frames could fall short of 800 ms
// by rounding and a timer would fire one frame late.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Timers::Timers() = default;
Timers::~Timers() = default;

TimerHandle Timers::start(double delayMs, TimerCallback callback, int iterations,
                          const OwnerScope* owner) {
    Entry entry;
    entry.delay = std::max(0.0, delayMs);
    entry.due = now_ + entry.delay;
    entry.iterations = iterations < 1 ? forever : iterations;
    entry.callback = std::move(callback);
    entry.owner = owner;
    return TimerHandle{entries_.add(std::move(entry))};
}

std::size_t Timers::cancel(TimerHandle handle) {
    if (!handle) {
        return 0;
    }
    return entries_.endWhere([&](const Entry& e) { return e.id == handle.id; });
}

std::size_t Timers::cancelOwner(const OwnerScope* owner) {
    if (owner == nullptr) {
        return 0;
    }
    return entries_.endWhere([&](const Entry& e) { return e.owner == owner; });
}

std::size_t Timers::cancelAll() {
    return entries_.endWhere([](const Entry&) { return true; });
}

bool Timers::isPending(TimerHandle handle) const {
    return handle && entries_.contains(handle.id);
}

std::size_t Timers::pendingCount() const {
    return entries_.liveCount();
}

void Timers::advance(double ms) {
    if (entries_.advancing()) {
        logWarning("Timers::advance called from inside a timer callback; ignored");
        return;
    }
    now_ += std::max(0.0, ms);
    entries_.pass([&](Entry& entry) {
        if (entry.due > now_ + kTimeEpsilon) {
            return;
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
    });
}

}  // namespace maros

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/timer/PendingList.h"
#include "engine/timer/TimerHandle.h"

namespace maros {

class OwnerScope;

// Called with the number of times this timer has fired, this time included (1, 2, ...).
using TimerCallback = std::function<void(int count)>;

// One-shot and repeating timers on the frame clock.
//
// Contracts:
// - A timer of delay d fires on the first advance() that brings its clock to d or beyond, then
//   every d ms after that due time. A timer fires at most once per advance(): one whose delay
//   is shorter than a frame fires once a frame, and never piles up a backlog.
// - Any member may be called from inside a callback, its own included; a timer cancelled
//   before its turn in the current pass does not fire. Timers started during advance() count
//   their delay from that moment and first fire on a later advance().
class Timers {
  public:
    // Iterations of a timer without end.
    static constexpr int forever = 0;

    Timers();
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Fires after delayMs, iterations times in all (forever, or any value below 1: without
    // end). A negative delay counts as 0.
    TimerHandle start(double delayMs, TimerCallback callback, int iterations = 1,
                      const OwnerScope* owner = nullptr);

    // Each returns how many pending timers it cancelled.
    std::size_t cancel(TimerHandle handle);
    std::size_t cancelOwner(const OwnerScope* owner);
    std::size_t cancelAll();

    bool isPending(TimerHandle handle) const;
    std::size_t pendingCount() const;

    void advance(double ms);

  private:
    struct Entry {
        std::uint64_t id = 0;
        double delay = 0.0;
        double due = 0.0;  // on this manager's clock, ms
        int iterations = 1;
        int count = 0;
        bool live = true;
        TimerCallback callback;
        const OwnerScope* owner = nullptr;
    };

    PendingList<Entry> entries_;
    double now_ = 0.0;
};

}  // namespace maros

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/Handle.h"
#include "engine/timer/TimerHandle.h"

namespace maros {

class App;
class Group;
class OsselHelper;
class OwnerScope;

// The fireworks of the maps' celebrations: bursts, one at once and one more every 600 ms.
// A burst waits a random 10..2500 ms, then a firework rises at a random place at least 500
// units inside the content area, in front of everything in `view`, tinted red, green, blue,
// yellow, magenta, cyan or white (each channel 0 or 1 at random, all-dark made red) and
// playing its looping "animation1". Each firework removes itself at its "end" event.
//
// The timers belong to `scope`, so nothing runs once the screen is destroyed; stop() cancels
// them earlier, as the screen hides.
class Fireworks {
  public:
    static constexpr double intervalMs = 600.0;
    static constexpr int minWaitMs = 10;
    static constexpr int maxWaitMs = 2500;
    static constexpr int margin = 500;

    Fireworks(App& app, OwnerScope& scope, Handle<Group> view);
    ~Fireworks();
    Fireworks(const Fireworks&) = delete;
    Fireworks& operator=(const Fireworks&) = delete;

    // `bursts` bursts in all, the first at once (11 on a stage map, 51 on the world map).
    void start(int bursts);
    // Freezes every firework still shown and cancels every burst not yet risen.
    void stop();
    // Removes every firework (the screen is going).
    void clear();

    // Fireworks risen so far, and those of them still shown (not yet removed at "end").
    int risen() const { return risen_; }
    std::size_t shown() const;
    const std::vector<std::shared_ptr<OsselHelper>>& fireworks() const { return list_; }

  private:
    void burst();
    void rise();

    App& app_;
    OwnerScope& scope_;
    Handle<Group> view_;
    std::vector<std::shared_ptr<OsselHelper>> list_;
    std::vector<TimerHandle> timers_;
    int risen_ = 0;
};

}  // namespace maros

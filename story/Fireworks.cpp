/*
 * Runs a celebration as a chain of timers: start() sets off bursts at a fixed interval, burst()
 * waits a random time, and rise() then creates one firework and adds it to the list. The timer
 * callbacks hold this object, so the destructor cancels them through clear(), and the scope has to
 * outlive it.
 */
#include "story/Fireworks.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"

namespace maros {

namespace {
constexpr double fireworkScale = 0.6;
}  // namespace

Fireworks::Fireworks(App& app, OwnerScope& scope, Handle<Group> view)
    : app_(app), scope_(scope), view_(std::move(view)) {}

Fireworks::~Fireworks() {
    clear();
}

// With 11 bursts, one comes at once and a repeating timer adds 10, the last at 6000 ms, so its
// firework rises by 8500 ms at the latest. A second call adds to the bursts still pending.
void Fireworks::start(int bursts) {
    if (bursts < 1) {
        return;
    }
    burst();
    if (bursts > 1) {
        timers_.push_back(scope_.startTimer(
            intervalMs, [this](int) { burst(); }, bursts - 1));
    }
}

void Fireworks::burst() {
    const int wait = app_.engine.random().range(minWaitMs, maxWaitMs);
    timers_.push_back(scope_.startTimer(wait, [this](int) { rise(); }));
}

void Fireworks::rise() {
    // Fireworks that have removed themselves are dropped here, so the list stays short.
    std::erase_if(list_, [](const auto& firework) { return firework->removed(); });

    Random& random = app_.engine.random();
    const Globals& globals = app_.globals;
    OsselHelperOptions options;
    options.osselJson = "GFX/characters/firework/firework.json";
    options.atlasFile = "GFX/characters/firework/firework.atlas";
    options.path = "GFX/characters/firework/";
    options.animationName = "animation";
    options.animLoop = false;
    options.scale = fireworkScale;
    options.name = "firework";
    options.displayGroup = view_;
    std::shared_ptr<OsselHelper> firework = OsselHelper::create(app_, options);
    if (!firework) {
        return;
    }
    // Counts only fireworks really created, and clear() does not reset it.
    ++risen_;
    // With W at 1600, x falls between 500 and 1100. W and H must be at least 1000, or the lower
    // bound would pass the upper.
    firework->x = random.range(margin, static_cast<int>(globals.fit().W) - margin);
    firework->y = random.range(margin, static_cast<int>(globals.fit().H) - margin);
    firework->toFront();
    firework->stopAnimation();
    double r = random.range(0, 1);
    const double g = random.range(0, 1);
    const double b = random.range(0, 1);
    // Red therefore stands for two of the eight combinations, 1,0,0 and 0,0,0.
    if (r == 0 && g == 0 && b == 0) {
        r = 1;
    }
    firework->changeSkeletonColor(r, g, b);
    AnimationChangeOptions change;
    change.newAnimation = "animation1";
    change.loop = true;
    firework->changeAnimation(change);
    firework->playAnimation();
    list_.push_back(std::move(firework));
}

// The list is kept, so frozen fireworks still count in shown() until clear().
void Fireworks::stop() {
    for (TimerHandle& timer : timers_) {
        scope_.timers().cancel(timer);
    }
    timers_.clear();
    for (const auto& firework : list_) {
        // One that removed itself at "end" is gone already: nothing is left to stop.
        if (!firework->removed()) {
            firework->stopAnimation();
        }
    }
}

void Fireworks::clear() {
    // Timers go first, so no pending rise() can add to the list afterwards.
    stop();
    for (const auto& firework : list_) {
        firework->remove();
    }
    list_.clear();
}

std::size_t Fireworks::shown() const {
    return static_cast<std::size_t>(std::count_if(
        list_.begin(), list_.end(), [](const auto& firework) { return !firework->removed(); }));
}

}  // namespace maros

// Per-frame cost of the engine's frame managers under a battle-sized load, beside the floor of
// the same arithmetic written straight into the objects, and the heap allocations per warm
// frame (counted by replacing the global operator new).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/display/LineBreaker.h"
#include "engine/storage/Utf8.h"
#include "engine/timer/FrameListeners.h"
#include "engine/timer/OwnerScope.h"
#include "engine/timer/Timers.h"
#include "engine/tween/Transitions.h"
#include "engine/tween/Tweenable.h"

namespace {

using namespace maros;

constexpr double kFrame = 1000.0 / 60.0;
constexpr int kObjects = 2000;
constexpr int kWarmup = 10;
constexpr int kBatches = 10;
constexpr int kFramesPerBatch = 60;

// The fields a display object exposes to transitions.
struct Sprite : Tweenable {
    double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0, alpha = 1;

    double* field(std::string_view name) {
        if (name == "x")
            return &x;
        if (name == "y")
            return &y;
        if (name == "xScale")
            return &xScale;
        if (name == "yScale")
            return &yScale;
        if (name == "rotation")
            return &rotation;
        if (name == "alpha")
            return &alpha;
        return nullptr;
    }
    bool getTweenValue(std::string_view name, double& value) const override {
        double* f = const_cast<Sprite*>(this)->field(name);
        if (f == nullptr)
            return false;
        value = *f;
        return true;
    }
    void setTweenValue(std::string_view name, double value) override {
        if (double* f = field(name))
            *f = value;
    }
};

// Reports the best of several batches: on a shared machine the minimum is the figure least
// disturbed by other work. Allocations are counted over every measured frame.
template <class Step>
void measure(const char* name, Step step) {
    for (int i = 0; i < kWarmup; ++i) {
        step();
    }
    const long long allocationsBefore = maros::heapAllocations.load();
    double bestUs = 1e300;
    for (int batch = 0; batch < kBatches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerBatch; ++i) {
            step();
        }
        const auto end = std::chrono::steady_clock::now();
        bestUs = std::min(bestUs, std::chrono::duration<double, std::micro>(end - start).count() /
                                      kFramesPerBatch);
    }
    const long long allocations = maros::heapAllocations.load() - allocationsBefore;
    std::printf("%s_frame: %.2f us\n", name, bestUs);
    std::printf("%s_allocations_per_frame: %.2f count\n", name,
                static_cast<double>(allocations) / (kBatches * kFramesPerBatch));
}

void transitionsRunning() {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < kObjects; ++i) {
        sprites.push_back(std::make_shared<Sprite>());
    }
    Transitions transitions;
    for (int i = 0; i < kObjects; ++i) {
        transitions.to(sprites[i],
                       {{"x", 1563.0}, {"y", 2048.0}, {"rotation", 360.0}, {"alpha", 0.0}},
                       {.time = 1e9, .easing = easing::inOutQuad, .tag = "workingTrans"});
    }
    measure("transitions_2000x4", [&] { transitions.advance(kFrame); });

    // Floor: the same eased interpolation written straight into the fields.
    struct Direct {
        Sprite* sprite;
        double elapsed = 0;
        double sx, sy, sr, sa;
    };
    std::vector<Direct> direct;
    for (auto& s : sprites) {
        direct.push_back({s.get(), 0, s->x, s->y, s->rotation, s->alpha});
    }
    // Floor through the property interface every transition target offers.
    measure("transitions_floor_virtual_2000x4", [&] {
        for (Direct& d : direct) {
            d.elapsed += kFrame;
            const double e = easing::inOutQuad(d.elapsed / 1e9);
            Tweenable& t = *d.sprite;
            t.setTweenValue("x", d.sx + (1563.0 - d.sx) * e);
            t.setTweenValue("y", d.sy + (2048.0 - d.sy) * e);
            t.setTweenValue("rotation", d.sr + (360.0 - d.sr) * e);
            t.setTweenValue("alpha", d.sa + (0.0 - d.sa) * e);
        }
    });
    measure("transitions_floor_2000x4", [&] {
        for (Direct& d : direct) {
            d.elapsed += kFrame;
            const double e = easing::inOutQuad(d.elapsed / 1e9);
            d.sprite->x = d.sx + (1563.0 - d.sx) * e;
            d.sprite->y = d.sy + (2048.0 - d.sy) * e;
            d.sprite->rotation = d.sr + (360.0 - d.sr) * e;
            d.sprite->alpha = d.sa + (0.0 - d.sa) * e;
        }
    });
}

void particleChurn() {
    // The rain of a battle: one short transition started and one ended per frame on top of
    // 2,000 running ones. Starting a transition allocates (its callback and property list).
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < kObjects; ++i) {
        sprites.push_back(std::make_shared<Sprite>());
    }
    Transitions transitions;
    for (int i = 0; i < kObjects; ++i) {
        transitions.to(sprites[i], {{"y", 2048.0}}, {.time = 1e9});
    }
    auto drop = std::make_shared<Sprite>();
    int ended = 0;
    measure("transitions_churn_2000", [&] {
        transitions.to(drop, {{"y", 1000.0}}, {.time = 0.0, .onComplete = [&] { ++ended; }});
        transitions.advance(kFrame);
    });
}

void timersAndListeners() {
    Transitions transitions;
    Timers timers;
    FrameListeners listeners;
    OwnerScope scope(transitions, timers, listeners);
    long long fired = 0;
    for (int i = 0; i < kObjects; ++i) {
        scope.startTimer(
            5.0 + i % 50, [&](int) { ++fired; }, Timers::forever);
        scope.addFrameListener([&](const FrameEvent&) { ++fired; });
    }
    measure("timers_and_listeners_2000", [&] {
        timers.advance(kFrame);
        listeners.advance(kFrame);
    });
    if (fired == 0) {
        std::printf("no timer fired\n");
    }
}

void lineBreaking() {
    std::string text;
    for (int i = 0; i < 10; ++i) {
        text += "「ちょっと待って！」と、彼は言った。ラーメンを食べよう。";
    }
    const LineBreaker breaker(
        [](std::string_view s) { return 48.0 * static_cast<double>(utf8Length(s)); });
    std::size_t lines = 0;
    measure("linebreak_280_chars", [&] { lines += breaker.breakLines(text, 1200.0).size(); });
    if (lines == 0) {
        std::printf("no lines\n");
    }
}

}  // namespace

int main() {
    transitionsRunning();
    particleChurn();
    timersAndListeners();
    lineBreaking();
    return 0;
}

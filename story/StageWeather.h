#pragma once

#include <functional>
#include <string_view>

#include "engine/timer/TimerHandle.h"
#include "story/graphicRegions.h"

namespace maros {

class App;
class Group;
class OwnerScope;

// The weather of a stage, one of eight effects chosen by world and stage:
//
//   world  stages 1-3                       stage 4   stage 5   stage 6
//   1      rays                             hotaru    hotaru    dust
//   2      rays                             sakura    sakura    dust
//   3, 4   rays                             hotaru    hotaru    dust
//   5      rain                             momiji    momiji    dust
//   6      fubuki (1, 2), snow (3)          fubuki    snow      dust
//
// Every particle is a picture under "GFX/ambience/", made by a repeating timer, moved by
// transitions tagged "workingTrans", and removed when its fall or drift ends (its own repeating
// chains cancelled first). It starts at y = -10 (fireflies and dust: 0 to 450) and at an x drawn
// in screen terms minus its layer's x, so that it starts inside the visible width however far
// the layer has scrolled (cloudGroup for rain, snowGroup for the others; both scroll alike).
// A particle's ground line is y = H/2 - random(20, 200). Spawn intervals (ms): rain 5 (once a
// frame: a timer fires at most once per frame), fubuki 20, snow 50, sakura 200, momiji 1700,
// hotaru 2000, dust 1000. The rays sway without a timer.
class StageWeather {
  public:
    enum class Kind { none, rays, rain, fubuki, snow, sakura, momiji, hotaru, dust };

    // none for a world or stage outside 1 to 6.
    static Kind forStage(int world, int stage);
    static std::string_view name(Kind kind);

    StageWeather(App& app, OwnerScope& scope);
    ~StageWeather();
    StageWeather(const StageWeather&) = delete;
    StageWeather& operator=(const StageWeather&) = delete;

    // Starts `kind` on the layers (a running effect's timer is cancelled first).
    void start(Kind kind, const GraphicRegions& layers);
    // Cancels the spawn timer; safe when there is none or it was cancelled already.
    void stop();

    Kind kind() const { return kind_; }
    // The spawn timer; none for rays, none, or once stopped.
    TimerHandle timer() const { return timer_; }
    // The blizzard's flake counter: 1..599 blow right, 600..1298 left, then it restarts at 0.
    int flakeCounter() const { return flakeCounter_; }

  private:
    void rays();
    void rainDrop();
    void blizzardFlake();
    void snowFlake();
    // A snowflake falling for minMs..maxMs to its ground line, turning, carried `sideways()`.
    void fallingFlake(int minMs, int maxMs, const std::function<double()>& sideways);
    void fallingLeaf(std::string_view picture, double baseScale);
    void floatingLight(std::string_view picture, int turnMin, int turnMax);

    // random(lo, hi) in screen terms, as an x of `layer`.
    double spawnX(const Group& layer, int lo, int hi) const;
    double groundLine() const;
    int random(int lo, int hi) const;

    App& app_;
    OwnerScope& scope_;
    GraphicRegions layers_;
    Kind kind_ = Kind::none;
    TimerHandle timer_;
    int flakeCounter_ = 0;
};

}  // namespace maros

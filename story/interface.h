#pragma once

#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Group;
class Image;
struct ScreenFit;

// The two HP gauges of the battle's HUD, in the HUD group's own coordinates: the hero's on the
// left at x 400, the enemy's on the right at x W - 400. Each is a shadow (y 90), a back, a fill
// and a front (y 80), later ones in front. A fill lies 3 units further inward than centred and
// shrinks towards its anchored edge: the hero's red fill towards its left end, the enemy's
// yellow fill towards its right end. The enemy gauge waits parked above the screen (shadow
// -190, the rest -200), drops in for the first question to each enemy and rises away (-95 and
// -100) after the enemy has fallen.
class Interface {
  public:
    struct Gauge {
        Handle<Image> shadow;
        Handle<Image> back;
        Handle<Image> fill;
        Handle<Image> front;
    };
    struct Gauges {
        Gauge hero;
        Gauge enemy;  // made in its parked place
    };

    static constexpr double shadowY = 90;
    static constexpr double gaugeY = 80;
    static constexpr double parkedShadowY = -190;
    static constexpr double parkedGaugeY = -200;
    static constexpr double risenShadowY = -95;
    static constexpr double risenGaugeY = -100;

    // Makes both gauges in `hud`, the hero's first; pictures at their own size.
    static Gauges generateInterfaceFN(Engine& engine, const ScreenFit& fit, Group& hud);

    // A fill's xScale: hit points over the maximum, never below 0.01 (so a fallen fighter's
    // fill keeps a sliver rather than vanishing).
    static double fillScale(int hitPoints, int maxHitPoints);
};

}  // namespace maros

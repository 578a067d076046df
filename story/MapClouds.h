#pragma once

#include <string>

#include "engine/display/Handle.h"

namespace maros {

class DisplayObject;
class OwnerScope;
class Random;
class TiledLayout;

// The two clouds that drift across a map layout: `cloud1` from the x of `cloud1appear` to the
// x of `cloud1disappear` in a random 27000..39000 ms, `cloud2` between its own markers in a
// random 17000..25000 ms, both linearly and without end, each pass with a new random time.
// Only x moves. The transitions belong to `scope`, so they stop when the screen is destroyed
// (never when it hides: the clouds keep drifting while the screen fades out).
namespace MapClouds {

struct Drift {
    double fromX = 0.0;
    double toX = 0.0;
    int minMs = 0;
    int maxMs = 0;
};

inline constexpr Drift cloud1Times{0.0, 0.0, 27000, 39000};
inline constexpr Drift cloud2Times{0.0, 0.0, 17000, 25000};

// One cloud: jumps to fromX, moves to toX, and starts again.
void drift(OwnerScope& scope, Random& random, const Handle<DisplayObject>& cloud, Drift drift,
           const std::string& tag);

// Both clouds of the layout at `alpha`, their transitions tagged `tag`. A cloud or marker the
// layout lacks is logged and that cloud stays where it is.
void start(OwnerScope& scope, Random& random, const TiledLayout& layout, double alpha,
           const std::string& tag);

}  // namespace MapClouds
}  // namespace maros

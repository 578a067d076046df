#pragma once

#include "engine/display/PropertyValue.h"

namespace maros {

enum class ScenePhase { Will, Did };

// What a scene handler receives: the phase (show and hide only) and the parameters given to
// the gotoScene that caused it (a small table: "map", "scroll", "world", ...).
struct SceneEvent {
    ScenePhase phase = ScenePhase::Will;
    const PropertyMap& params;
};

}  // namespace maros

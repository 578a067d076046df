#pragma once

#include <string>
#include <vector>

#include "engine/tiled/TiledObject.h"
#include "engine/tiled/TiledProperties.h"

namespace maros {

// An object layer; objects in file order.
struct TiledLayer {
    std::string name;
    bool visible = true;
    double opacity = 1.0;
    std::string drawOrder = "topdown";
    TiledProperties properties;
    std::vector<TiledObject> objects;

    friend bool operator==(const TiledLayer&, const TiledLayer&) = default;
};

}  // namespace maros

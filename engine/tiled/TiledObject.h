#pragma once

#include <cstdint>
#include <string>

#include "engine/tiled/TiledProperties.h"

namespace maros {

// One object of an object layer, in layout units (origin at the canvas's top-left, y down).
// A picture object (gid != 0) has x, y at its bottom-left corner; any other object is a
// rectangle with x, y at its top-left corner.
struct TiledObject {
    // The top bits of a stored gid (horizontal, vertical, diagonal flip, hexagonal rotation).
    static constexpr std::uint32_t kFlipMask = 0xF0000000u;

    int id = 0;
    std::string name;
    std::string type;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double rotation = 0.0;  // degrees, clockwise
    bool visible = true;
    std::uint32_t gid = 0;       // flip bits masked off; 0 for a rectangle
    std::uint32_t flipBits = 0;  // the masked-off bits, kept as the file had them
    TiledProperties properties;

    bool isPicture() const { return gid != 0; }

    friend bool operator==(const TiledObject&, const TiledObject&) = default;
};

}  // namespace maros

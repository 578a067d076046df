#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tiled/TiledLayer.h"
#include "engine/tiled/TiledProperties.h"
#include "engine/tiled/TiledTileset.h"

namespace maros {

// A layout as the file gives it, with no display objects: the app's layouts are orthogonal
// maps of 12 x 16 tiles of 128 (a 1536 x 2048 canvas) whose layers are object layers, back to
// front in file order. A map made in memory must follow the same rules as a loaded one.
struct TiledMap {
    std::string version = "1.1";
    std::string orientation = "orthogonal";
    std::string renderOrder = "right-down";
    int width = 12;  // tiles
    int height = 16;
    int tileWidth = 128;  // layout units
    int tileHeight = 128;
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayer> layers;

    double canvasWidth() const { return static_cast<double>(width) * tileWidth; }
    double canvasHeight() const { return static_cast<double>(height) * tileHeight; }

    // The tileset a gid (flip bits already masked) belongs to: the one with the greatest
    // firstGid not above it. Nothing for gid 0 or a gid below every tileset.
    const TiledTileset* tilesetFor(std::uint32_t gid) const;
    // The tile a gid shows, or nothing when its tileset holds no tile of that id (a gid no
    // tileset covers).
    const TiledTile* tileFor(std::uint32_t gid) const;

    friend bool operator==(const TiledMap&, const TiledMap&) = default;
};

}  // namespace maros

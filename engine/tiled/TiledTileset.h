#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace maros {

// One picture of an image-collection tileset. `image` is the path as the layout gives it,
// relative to the app's resources ("GFX/interface/btn_back.png"); width and height are its
// pixel size as the layout records it, 0 when the file does not say.
struct TiledTile {
    std::uint32_t id = 0;
    std::string image;
    int width = 0;
    int height = 0;

    friend bool operator==(const TiledTile&, const TiledTile&) = default;
};

// A gid at or above firstGid (and below the next tileset's) shows the tile whose id is
// gid - firstGid; ids may be sparse, so tileCount is the number of tiles, not a range.
struct TiledTileset {
    std::string name;
    std::uint32_t firstGid = 1;
    std::uint32_t tileCount = 0;
    std::vector<TiledTile> tiles;

    // Nothing when the set has no tile of that id.
    const TiledTile* tile(std::uint32_t id) const;

    friend bool operator==(const TiledTileset&, const TiledTileset&) = default;
};

}  // namespace maros

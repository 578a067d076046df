/*
 * Resolves a gid to a tile by choosing the tileset that starts closest at or below it and
 * subtracting that firstGid.
 */
#include "engine/tiled/TiledMap.h"

namespace maros {

const TiledTileset* TiledMap::tilesetFor(std::uint32_t gid) const {
    const TiledTileset* best = nullptr;
    for (const TiledTileset& set : tilesets) {
        // With firstGids 1 and 10, gid 12 picks the second set and asks for its tile 2.
        if (set.firstGid <= gid && (best == nullptr || set.firstGid > best->firstGid)) {
            best = &set;
        }
    }
    return gid == 0 ? nullptr : best;
}

const TiledTile* TiledMap::tileFor(std::uint32_t gid) const {
    const TiledTileset* set = tilesetFor(gid);
    return set == nullptr ? nullptr : set->tile(gid - set->firstGid);
}

}  // namespace maros

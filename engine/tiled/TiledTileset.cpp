/*
 * Finds tiles by comparing ids, so their list order does not matter.
 */
#include "engine/tiled/TiledTileset.h"

namespace maros {

const TiledTile* TiledTileset::tile(std::uint32_t id) const {
    for (const TiledTile& t : tiles) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

}  // namespace maros

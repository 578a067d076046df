/*
 * Turns one table of pictures into a complete tiled map in memory, with its tileset, layers and
 * objects. The world and scene choose three of the pictures; the other rows are fixed. A single
 * pass over the table makes all three parts together, so the order of the rows settles the ids and
 * the drawing order. The map is kept in the object and returned by reference, so a later call
 * changes what an earlier caller's reference shows.
 */
#include "story/w1s1.h"

#include <cstdint>
#include <string>

#include "shell/WorldScene.h"
#include "shell/WorldTable.h"

namespace maros {

const TiledMap& W1s1::loadFN(const WorldScene& stage) {
    struct Piece {
        const char* layer;
        const char* object;
        std::string picture;
        int width;
        int height;
        double x;  // bottom-left corner, layout units
        double y;
        const char* type;
    };
    // Since y is the bottom edge, a picture whose y equals its height has its top at 0: cloud1
    // spans 0 to 152. The back button, 217 high with its bottom at 200, starts 17 units above the
    // layout.
    const Piece pieces[] = {
        {"back", "back", WorldTable::stageBackground(stage.world, stage.scene, 'b'), 1536, 988, 0,
         988, ""},
        {"clouds", "cloud1", "GFX/backgrounds/cloud4.png", 719, 152, 0, 152, ""},
        {"clouds", "cloud2", "GFX/backgrounds/cloud5.png", 794, 200, 0, 200, ""},
        {"clouds", "cloud3", "GFX/backgrounds/cloud1.png", 794, 201, 0, 201, ""},
        {"clouds", "cloud4", "GFX/backgrounds/cloud2.png", 647, 138, 0, 138, ""},
        {"clouds", "cloud5", "GFX/backgrounds/cloud3.png", 573, 122, 0, 122, ""},
        {"middle", "middle", WorldTable::stageBackground(stage.world, stage.scene, 'm'), 2586, 988,
         0, 988, ""},
        {"front", "front", WorldTable::stageBackground(stage.world, stage.scene, 'f'), 5172, 988, 0,
         988, ""},
        {"shadow", "backbtn_shadow", "GFX/interface/btn_back_shadow.png", 439, 328, 548.818,
         328.515, ""},
        {"button", "backbtn", "GFX/interface/btn_back.png", 223, 217, 656, 200, "button"},
    };

    TiledMap map;  // 12 x 16 tiles of 128, orthogonal, right-down, version 1.1
    TiledTileset elements;
    elements.name = "elements";
    elements.firstGid = 1;
    std::uint32_t id = 0;
    int objectId = 1;
    // Row n, counted from 0, gets tile id n, object id n + 1 and gid n + 1: "middle" is row 6, so
    // it has tile 6, object 7 and gid 7.
    for (const Piece& piece : pieces) {
        elements.tiles.push_back({id, piece.picture, piece.width, piece.height});
        // Compares with the last layer only, so rows of one layer must stay adjacent; a row that
        // came back to an earlier name would open a second layer of that name.
        if (map.layers.empty() || map.layers.back().name != piece.layer) {
            TiledLayer layer;
            layer.name = piece.layer;
            map.layers.push_back(std::move(layer));
        }
        TiledObject object;
        object.id = objectId++;
        object.name = piece.object;
        object.type = piece.type;
        object.x = piece.x;
        object.y = piece.y;
        object.width = piece.width;
        object.height = piece.height;
        object.gid = elements.firstGid + id;
        if (object.type == "button") {
            object.properties.set("text", std::string());
        }
        map.layers.back().objects.push_back(std::move(object));
        ++id;
    }
    elements.tileCount = id;
    map.tilesets.push_back(std::move(elements));
    stageData = std::move(map);
    return stageData;
}

}  // namespace maros

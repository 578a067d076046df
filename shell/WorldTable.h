#pragma once

#include <array>
#include <string>
#include <string_view>

namespace maros {

// One of the six worlds of the story, in the fixed order 1 to 6. The index is also the digit
// of the stored keys "sc1".."sc6" and of the content-table keys "world1".."world6".
struct WorldRow {
    int index = 0;
    std::string_view categoryKey;   // question table, stage-map layout suffix, scene param `map`
    std::string_view scrollColour;  // "scroll_" + colour names the scroll icons and buttons
    std::string_view chestSuffix;   // "float-" / "open-" + suffix: the chest's animations
    unsigned char tint[3] = {0, 0, 0};  // fill colour of the world's scroll diploma, 0..255
    std::string_view countryTitle;      // second line of the scroll diploma
    std::string_view categoryTitle;     // replaces "^k" in the dragon's lines
    std::string_view worldMapRegion;    // object names on the world map
    std::string_view worldMapFlag;
};

// Lookups between a world's index, its category key and its scroll colour. Every lookup of
// an unknown value gives nullptr.
class WorldTable {
  public:
    static constexpr int count = 6;

    static const std::array<WorldRow, count>& rows();
    static const WorldRow* byIndex(int index);
    static const WorldRow* byCategory(std::string_view categoryKey);
    static const WorldRow* byScrollColour(std::string_view colour);

    // "map-" + category key.
    static std::string stageMapLayout(const WorldRow& row);
    // "GFX/interface/w<index>map.png"
    static std::string stageMapPicture(const WorldRow& row);
    // "GFX/interface/w<index>path<n>.png", n 1 to 5
    static std::string stageMapPath(const WorldRow& row, int n);
    // "star" + category key + n, n 1 to 3
    static std::string worldMapStar(const WorldRow& row, int n);
    // "GFX/backgrounds/w<world>s<stage>" + "f.png" / "m.png" / "b.png"; part is 'f', 'm' or 'b'
    static std::string stageBackground(int world, int stage, char part);
    // "sc" + index: the key of the world's stars in a user record
    static std::string starsKey(const WorldRow& row);
};

}  // namespace maros

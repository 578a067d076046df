/*
 * Keeps the six world rows in one constant table, finds a row by index, category key or scroll
 * colour, and builds asset names and the stars key from a row's fields. A caller looks up a row
 * first, checks it for nullptr, and then passes it to the name builders. The lookups return
 * pointers into the table itself, which lives for the whole run, so they can be kept and must not
 * be freed.
 */
#include "shell/WorldTable.h"

namespace maros {

// Row order matters: byIndex goes by position and never looks at the row's own index field, so the
// two must agree.
const std::array<WorldRow, WorldTable::count>& WorldTable::rows() {
    // The regions of worlds 3 and 4 are spelt jyoushiReg and jyodoshiReg on the world map.
    static const std::array<WorldRow, count> table = {{
        {1, "doushi", "red", "red", {255, 0, 50}, "動詞国", "動詞", "doushiReg", "flagdoushi"},
        {2,
         "keiyoushi",
         "purple",
         "purple",
         {175, 51, 255},
         "形容詞国",
         "形容詞",
         "keiyoushiReg",
         "flagkeiyoushi"},
        {3,
         "joshi",
         "darkblue",
         "dblue",
         {76, 88, 237},
         "助詞国",
         "助詞",
         "jyoushiReg",
         "flagjoshi"},
        {4,
         "jodoushi",
         "lightblue",
         "lblue",
         {13, 249, 255},
         "助動詞国",
         "助動詞",
         "jyodoshiReg",
         "flagjodoushi"},
        {5, "keigo", "green", "green", {72, 239, 48}, "敬語国", "敬語", "keigoReg", "flagkeigo"},
        {6, "tango", "yellow", "yellow", {255, 200, 0}, "単語国", "単語", "tangoReg", "flagtango"},
    }};
    return table;
}

const WorldRow* WorldTable::byIndex(int index) {
    if (index < 1 || index > count) {
        return nullptr;
    }
    // World 3 is at position 2, the "joshi" row.
    return &rows()[static_cast<std::size_t>(index - 1)];
}

const WorldRow* WorldTable::byCategory(std::string_view categoryKey) {
    for (const auto& row : rows()) {
        if (row.categoryKey == categoryKey) {
            return &row;
        }
    }
    return nullptr;
}

// World 3 is found by "darkblue"; its chest suffix "dblue" gives nullptr here.
const WorldRow* WorldTable::byScrollColour(std::string_view colour) {
    for (const auto& row : rows()) {
        if (row.scrollColour == colour) {
            return &row;
        }
    }
    return nullptr;
}

std::string WorldTable::stageMapLayout(const WorldRow& row) {
    return "map-" + std::string(row.categoryKey);
}

std::string WorldTable::stageMapPicture(const WorldRow& row) {
    return "GFX/interface/w" + std::to_string(row.index) + "map.png";
}

std::string WorldTable::stageMapPath(const WorldRow& row, int n) {
    return "GFX/interface/w" + std::to_string(row.index) + "path" + std::to_string(n) + ".png";
}

std::string WorldTable::worldMapStar(const WorldRow& row, int n) {
    return "star" + std::string(row.categoryKey) + std::to_string(n);
}

// The chain starts from a std::string, so part is appended as a character: world 2, stage 3, 'f'
// gives "GFX/backgrounds/w2s3f.png". Neither number is range-checked.
std::string WorldTable::stageBackground(int world, int stage, char part) {
    return "GFX/backgrounds/w" + std::to_string(world) + "s" + std::to_string(stage) + part +
           ".png";
}

// The digit is the world's, while generalsettings uses keys of the same shape for stages.
std::string WorldTable::starsKey(const WorldRow& row) {
    return "sc" + std::to_string(row.index);
}

}  // namespace maros

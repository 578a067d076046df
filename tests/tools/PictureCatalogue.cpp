/*
 * Turns the picture rows of a markdown table into a map from path to size and flags, passing over
 * every other line.
 */
#include "tools/PictureCatalogue.h"

#include <fstream>
#include <regex>

namespace maros {

std::map<std::string, CatalogueEntry> PictureCatalogue::read(
    const std::filesystem::path& markdown) {
    std::map<std::string, CatalogueEntry> entries;
    std::ifstream in(markdown);
    const std::regex row(R"(^\|\s*((?:GFX/[^ |]+|[^ |/]+)\.png)\s*\|\s*(\d+)\s*x\s*(\d+)\s*\|(.*)\|\s*$)");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        // The whole line must fit, so the table's header row falls through, and a file that cannot
        // be opened gives an empty map.
        if (std::regex_match(line, m, row)) {
            CatalogueEntry entry;
            entry.size = {std::stoi(m[2]), std::stoi(m[3])};
            entry.stretchable = m[4].str().find("stretch") != std::string::npos;
            entry.built = m[4].str().find("drawn by the build") != std::string::npos;
            // A path listed twice keeps its last row.
            entries[m[1]] = entry;
        }
    }
    return entries;
}

}  // namespace maros

#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace maros {

// Turns a merged rig description (RigDocument) into the three files of a character: the
// skeleton JSON in the editor's 3.6 format, the atlas text, and the SVG of the atlas page,
// which the caller rasterises at the page size.
//
// Rig coordinates ("art space") are those of the SVG drawings: units, y down, the character's
// feet at (0, 0). Bones are placed by their art-space origin ("at"); at setup every bone has
// rotation 0 and scale 1, so a part's offset from its bone is its offset in the drawing. The
// rig's "scale" multiplies art units into skeleton units; "resolution" gives page pixels per art
// unit. Angles in animations are degrees counter-clockwise as seen; translations are art units.
class RigBuilder {
  public:
    struct Output {
        std::string skeletonJson;
        std::string atlasText;
        std::string pageSvg;
        std::string pageFile;  // file name of the page, written beside the atlas
        int pageWidth = 0;
        int pageHeight = 0;
        std::string error;  // set when nothing could be built
    };

    // pageFile names the page image in the atlas text.
    static Output build(const nlohmann::ordered_json& rig, const std::string& pageFile);
};

}  // namespace maros

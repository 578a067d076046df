#pragma once

#include <vector>

#include "engine/display/Geometry.h"

namespace maros {

class DisplayObject;

// One object of the display tree as the player sees it, for checks that look at a whole
// screen (Driver::drawnObjects). Boxes are content units, axis-aligned around the object as
// drawn, and cut to the clip box of every clipping ancestor (empty when clipped away).
struct DrawnObject {
    DisplayObject* object = nullptr;
    // Index of the entry of the parent group in the same walk; -1 for the root.
    int parent = -1;
    Bounds bounds;
    // Texts only: one box per laid-out line that shows a glyph (blank lines have none), as
    // wide as the line's glyphs (not the wrapping width) and one line height tall, placed by
    // the text's alignment.
    std::vector<Bounds> lines;
    // The box of what it draws: for a flat image, the part of its picture with alpha of 1/8
    // or more (a shadow's soft margin is not drawn); for a text, the box of its lines; for
    // rectangles, meshes and distorted images, the bounds; for groups, nothing.
    Bounds ink;
    // Alpha multiplied down the tree.
    double alpha = 1.0;
    // Visible and at alpha above 0, itself and through every ancestor.
    bool shown = false;
    // It has a touch listener and takes touches by the router's rules: shown, or hit-testable
    // (itself or an ancestor).
    bool touchable = false;
};

}  // namespace maros

#pragma once

#include <string>

namespace maros {

// One packed image of an atlas. Pixel values are in page pixels, y down from the page's top;
// offsets follow the packer's convention: from the original image's bottom-left corner, y up.
struct AtlasRegion {
    std::string name;
    int page = 0;  // index into Atlas::pages()
    int x = 0;     // top-left of the packed area on the page
    int y = 0;
    int width = 0;  // packed size, before the packer's rotation
    int height = 0;
    int originalWidth = 0;  // size before whitespace was stripped
    int originalHeight = 0;
    int offsetX = 0;  // stripped whitespace left of and below the packed image
    int offsetY = 0;
    int index = -1;       // frame number of an image sequence, -1 for none
    bool rotate = false;  // stored turned 90 degrees counter-clockwise (taking height x width)
    float u = 0.0f;       // page texture coordinates of the packed area, 0..1, v down
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
};

}  // namespace maros

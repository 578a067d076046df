#pragma once

#include <memory>
#include <string>

namespace maros {

class Texture;

// One page image of an atlas, as its text describes it. The image itself is supplied by the
// caller's loader; a page without an image (loader gave nothing) still has its size, so that
// texture coordinates stay right and a headless caller can pose and mesh without pictures.
struct AtlasPage {
    std::string name;  // file name as written in the atlas, relative to the caller's folder
    int width = 0;     // pixels
    int height = 0;
    std::string format = "RGBA8888";
    std::string minFilter = "Nearest";
    std::string magFilter = "Nearest";
    bool repeatX = false;
    bool repeatY = false;
    bool premultipliedAlpha = false;
    std::shared_ptr<Texture> texture;
};

}  // namespace maros

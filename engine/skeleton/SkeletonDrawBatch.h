#pragma once

#include <cstdint>
#include <vector>

#include "engine/skeleton/SlotData.h"

namespace maros {

// A vertex in skeleton space after world transforms (flips included), page texture
// coordinates 0..1 with v down, and a straight-alpha colour 0..255.
struct SkeletonVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Consecutive slots, in draw order, that share an atlas page and a blend mode: one mesh.
struct SkeletonDrawBatch {
    int page = 0;
    BlendMode blendMode = BlendMode::Normal;
    std::vector<SkeletonVertex> vertices;
    std::vector<int> indices;  // triangles, three indices into vertices each
};

}  // namespace maros

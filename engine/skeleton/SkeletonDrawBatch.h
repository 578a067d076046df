#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/Mesh.h"
#include "engine/skeleton/SlotData.h"

namespace maros {

// Consecutive slots, in draw order, that share an atlas page and a blend mode: one mesh.
// Vertices are in skeleton space after world transforms (flips included), with page texture
// coordinates (v down) and the slot's straight-alpha colour times the skeleton's tint.
struct SkeletonDrawBatch {
    int page = 0;
    BlendMode blendMode = BlendMode::Normal;
    std::vector<MeshVertex> vertices;
    std::vector<std::int32_t> indices;  // triangles, three indices into vertices each
};

}  // namespace maros

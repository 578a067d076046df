#pragma once

#include <span>
#include <vector>

#include "engine/skeleton/SkeletonDrawBatch.h"

namespace maros {

class Skeleton;

// Turns a posed skeleton (world transforms up to date) into textured triangles, back to front.
// Buffers are kept from one call to the next, so a warm renderer does not allocate.
class SkeletonMeshBuilder {
  public:
    // Valid until the next call.
    std::span<const SkeletonDrawBatch> build(const Skeleton& skeleton);

  private:
    SkeletonDrawBatch& batchFor(int page, BlendMode blendMode);

    std::vector<SkeletonDrawBatch> batches_;
    std::size_t used_ = 0;
    std::vector<float> worldVertices_;
};

}  // namespace maros

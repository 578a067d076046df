#pragma once

#include <vector>

#include "engine/display/Handle.h"
#include "engine/skeleton/SkeletonMeshBuilder.h"

namespace maros {

class Group;
class Mesh;
class Skeleton;

// Redraws a posed skeleton into one display group: a mesh per batch of slots sharing an atlas
// page, back to front, with skeleton units as the group's local units. The group is the
// renderer's own: it keeps the meshes it made there, hides the ones a pose does not need, and
// makes them again if someone removed them. A warm renderer allocates nothing.
//
// Blend modes other than normal are drawn as normal: display meshes have no blend mode.
class SkeletonRenderer {
  public:
    SkeletonRenderer();
    ~SkeletonRenderer();

    // World transforms of the skeleton must be up to date.
    void redraw(const Skeleton& skeleton, Group& group);

    // Batches of the last redraw (for tests and benchmarks).
    std::size_t lastBatchCount() const { return lastBatchCount_; }

  private:
    SkeletonMeshBuilder builder_;
    std::vector<Handle<Mesh>> meshes_;
    std::size_t lastBatchCount_ = 0;
};

}  // namespace maros

/*
 * Shows a skeleton in a group by copying each batch from the builder into the mesh with the same
 * index in meshes_. Meshes are created on demand and hidden when a pose has fewer batches.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>

#include "engine/display/Group.h"
#include "engine/display/Mesh.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace maros {

SkeletonRenderer::SkeletonRenderer() = default;
SkeletonRenderer::~SkeletonRenderer() = default;

void SkeletonRenderer::redraw(const Skeleton& skeleton, Group& group) {
    std::span<const SkeletonDrawBatch> batches = builder_.build(skeleton);
    const Atlas* atlas = skeleton.data().atlas.get();
    lastBatchCount_ = batches.size();
    if (meshes_.size() < batches.size()) {
        meshes_.resize(batches.size());
    }
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const SkeletonDrawBatch& batch = batches[i];
        Mesh* mesh = meshes_[i].get();
        // A mesh that was removed or now sits in another group fails the parent check and is
        // replaced.
        if (mesh == nullptr || mesh->parent() != &group) {
            auto made = std::make_shared<Mesh>();
            // The group may hold fewer than i children, so the position is capped at its end.
            group.insertAt(std::min(i, group.numChildren()), made);
            meshes_[i] = made;
            mesh = made.get();
        }
        mesh->visible = true;
        if (atlas != nullptr && batch.page < static_cast<int>(atlas->pages().size())) {
            const auto& texture = atlas->pages()[batch.page].texture;
            if (mesh->texture() != texture) {
                mesh->setTexture(texture);
            }
        }
        mesh->vertices().assign(batch.vertices.begin(), batch.vertices.end());
        mesh->indices().assign(batch.indices.begin(), batch.indices.end());
    }
    // Going from five batches to three hides meshes 3 and 4, which stay in place for a later pose.
    for (std::size_t i = batches.size(); i < meshes_.size(); ++i) {
        if (Mesh* spare = meshes_[i].get()) {
            spare->visible = false;
        }
    }
}

}  // namespace maros

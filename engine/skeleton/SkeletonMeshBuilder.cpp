/*
 * Walks a posed skeleton's slots in draw order and gathers their quads and meshes into batches of
 * vertices and indices. Each slot's positions go through the scratch buffer worldVertices_, are
 * paired with uvs and one multiplied colour, and are appended to the batch that batchFor picks.
 * The first used_ elements of batches_ belong to the current pose; later ones are kept for their
 * buffers.
 */
#include "engine/skeleton/SkeletonMeshBuilder.h"

#include <algorithm>

#include "engine/skeleton/AtlasRegion.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SlotData.h"

namespace maros {

namespace {

float unit(float component) {
    return std::clamp(component, 0.0f, 1.0f);
}

constexpr int kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

}  // namespace

// Only the last batch can be extended, because adding to an earlier one would break back-to-front
// order: pages 0, 1, 0 give three batches.
SkeletonDrawBatch& SkeletonMeshBuilder::batchFor(int page, BlendMode blendMode) {
    if (used_ > 0) {
        SkeletonDrawBatch& last = batches_[used_ - 1];
        if (last.page == page && last.blendMode == blendMode) {
            return last;
        }
    }
    if (used_ == batches_.size()) {
        batches_.emplace_back();
    }
    SkeletonDrawBatch& batch = batches_[used_++];
    batch.page = page;
    batch.blendMode = blendMode;
    // Reused batches still hold an earlier pose; clear() drops it but keeps the capacity.
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

std::span<const SkeletonDrawBatch> SkeletonMeshBuilder::build(const Skeleton& skeleton) {
    used_ = 0;
    const std::vector<Slot>& slots = skeleton.slots();
    const std::vector<Bone>& bones = skeleton.bones();
    for (int slotIndex : skeleton.drawOrder()) {
        const Slot& slot = slots[slotIndex];
        const Attachment* attachment = slot.attachment;
        if (attachment == nullptr) {
            continue;
        }
        const Color* own;
        const AtlasRegion* region;
        const float* uvs;
        const std::int32_t* triangles;
        int vertexCount;
        int triangleIndexCount;
        if (attachment->type() == AttachmentType::Region) {
            const auto& quad = static_cast<const RegionAttachment&>(*attachment);
            own = &quad.color();
            region = &quad.region();
            uvs = quad.uvs().data();
            // Null selects kQuadTriangles in the index loop below.
            triangles = nullptr;
            vertexCount = 4;
            triangleIndexCount = 6;
            // The buffer only grows, so it may hold stale floats past vertexCount * 2.
            if (worldVertices_.size() < 8) {
                worldVertices_.resize(8);
            }
            quad.computeWorldVertices(bones[slot.data().bone], worldVertices_.data(), 2);
        } else {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            own = &mesh.color();
            region = &mesh.region();
            uvs = mesh.uvs().data();
            triangles = mesh.triangles().data();
            vertexCount = mesh.vertexCount();
            triangleIndexCount = static_cast<int>(mesh.triangles().size());
            if (worldVertices_.size() < static_cast<std::size_t>(vertexCount) * 2) {
                worldVertices_.resize(static_cast<std::size_t>(vertexCount) * 2);
            }
            mesh.computeWorldVertices(skeleton, slot, worldVertices_.data(), 2);
        }

        const Color& tint = skeleton.color;
        float alpha = tint.a * slot.color.a * own->a;
        // Skipping before batchFor means an invisible slot neither opens a batch nor splits one.
        if (alpha <= 0.0f) {
            continue;
        }
        // Clamping comes after the product, so a factor above 1 can still offset a smaller one:
        // 1.5 * 0.5 gives 0.75.
        Color color{unit(tint.r * slot.color.r * own->r), unit(tint.g * slot.color.g * own->g),
                    unit(tint.b * slot.color.b * own->b), unit(alpha)};

        SkeletonDrawBatch& batch = batchFor(region->page, slot.data().blendMode);
        // Attachment indices start at 0, so they are shifted past the vertices already batched: a
        // second quad has base 4 and adds 4, 5, 6, 6, 7, 4.
        int base = static_cast<int>(batch.vertices.size());
        for (int i = 0; i < vertexCount; ++i) {
            batch.vertices.push_back(MeshVertex{worldVertices_[2 * i], worldVertices_[2 * i + 1],
                                                uvs[2 * i], uvs[2 * i + 1], color});
        }
        for (int i = 0; i < triangleIndexCount; ++i) {
            batch.indices.push_back(base + (triangles ? triangles[i] : kQuadTriangles[i]));
        }
    }
    return {batches_.data(), used_};
}

}  // namespace maros

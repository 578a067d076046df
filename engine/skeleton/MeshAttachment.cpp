/*
 * Maps a mesh's texture coordinates onto its atlas page once, at construction, and turns its
 * vertices into skeleton space on demand. The positions come from the bones' current a, b, c, d
 * and world offsets, so Skeleton::updateWorldTransform must run after a pose change and before
 * computeWorldVertices.
 */
#include "engine/skeleton/MeshAttachment.h"

#include "engine/skeleton/AtlasRegion.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/SlotData.h"

namespace maros {

// Only the address of region is kept, so the region must outlive the attachment.
MeshAttachment::MeshAttachment(std::string name, std::string path, const AtlasRegion& region,
                               Geometry geometry, const Color& color)
    : Attachment(AttachmentType::Mesh, std::move(name)),
      path_(std::move(path)),
      region_(&region),
      geometry_(std::move(geometry)),
      color_(color) {
    // The count comes from the UV pairs, so the vertex data must describe at least as many
    // vertices.
    vertexCount_ = static_cast<int>(geometry_.regionUVs.size() / 2);
    uvs_.resize(geometry_.regionUVs.size());
    float width = region.u2 - region.u;
    float height = region.v2 - region.v;
    for (std::size_t i = 0; i + 1 < uvs_.size(); i += 2) {
        float ru = geometry_.regionUVs[i];
        float rv = geometry_.regionUVs[i + 1];
        if (region.rotate) {
            // Turned counter-clockwise on the page: image x runs up the page, image y right.
            uvs_[i] = region.u + rv * width;
            // The image's top-left corner, ru = rv = 0, lands at (u, v2) on the page.
            uvs_[i + 1] = region.v + (1.0f - ru) * height;
        } else {
            uvs_[i] = region.u + ru * width;
            uvs_[i + 1] = region.v + rv * height;
        }
    }
}

void MeshAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out,
                                          int stride) const {
    if (!weighted()) {
        const Bone& bone = skeleton.bones()[slot.data().bone];
        const std::vector<float>& local = geometry_.vertices;
        for (int i = 0; i < vertexCount_; ++i) {
            float lx = local[2 * i];
            float ly = local[2 * i + 1];
            out[0] = bone.a * lx + bone.b * ly + bone.worldX;
            out[1] = bone.c * lx + bone.d * ly + bone.worldY;
            out += stride;
        }
        return;
    }
    // With bones {2, 0, 3, 1, 0}, vertex 0 blends bones 0 and 3 and vertex 1 follows bone 0 alone,
    // its weights starting at index 6.
    const std::vector<int>& bones = geometry_.bones;
    const std::vector<float>& weights = geometry_.weightedVertices;
    const std::vector<Bone>& skeletonBones = skeleton.bones();
    std::size_t b = 0;
    std::size_t w = 0;
    for (int i = 0; i < vertexCount_; ++i) {
        int count = bones[b++];
        float wx = 0.0f;
        float wy = 0.0f;
        for (int k = 0; k < count; ++k, ++b, w += 3) {
            const Bone& bone = skeletonBones[bones[b]];
            float vx = weights[w];
            float vy = weights[w + 1];
            float weight = weights[w + 2];
            // Weights are not normalised here; they must sum to 1, or the bones' translations are
            // scaled too.
            wx += (bone.a * vx + bone.b * vy + bone.worldX) * weight;
            wy += (bone.c * vx + bone.d * vy + bone.worldY) * weight;
        }
        out[0] = wx;
        out[1] = wy;
        out += stride;
    }
}

}  // namespace maros

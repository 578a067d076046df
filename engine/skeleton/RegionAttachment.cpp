/*
 * Builds a textured quad in two stages. The constructor fixes the corner offsets in bone space and
 * the matching page coordinates, and computeWorldVertices then applies a bone's current world
 * transform to them. The region is held by address and must outlive the attachment.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>
#include <numbers>

#include "engine/skeleton/AtlasRegion.h"
#include "engine/skeleton/Bone.h"

namespace maros {

RegionAttachment::RegionAttachment(std::string name, std::string path, const AtlasRegion& region,
                                   const Placement& placement, const Color& color)
    : Attachment(AttachmentType::Region, std::move(name)),
      path_(std::move(path)),
      region_(&region),
      placement_(placement),
      color_(color) {
    // The packed image may have lost whitespace: place it inside the original rectangle.
    float originalWidth = region.originalWidth > 0 ? static_cast<float>(region.originalWidth) : 1;
    float originalHeight =
        region.originalHeight > 0 ? static_cast<float>(region.originalHeight) : 1;
    // Attachment units per original image pixel, the fallback of 1 above avoiding a division by
    // zero. Width 50, scaleX 2 and an original width of 100 give 1.
    float regionScaleX = placement.width / originalWidth * placement.scaleX;
    float regionScaleY = placement.height / originalHeight * placement.scaleY;
    // The original rectangle is centred on the origin. Continuing the example, offsetX 10 and a
    // packed width of 80 make x run from -40 to 40.
    float localX = -placement.width / 2 * placement.scaleX + region.offsetX * regionScaleX;
    float localY = -placement.height / 2 * placement.scaleY + region.offsetY * regionScaleY;
    float localX2 = localX + region.width * regionScaleX;
    float localY2 = localY + region.height * regionScaleY;

    float radians = placement.rotation * std::numbers::pi_v<float> / 180.0f;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    const float corners[8] = {localX, localY, localX, localY2, localX2, localY2, localX2, localY};
    for (int i = 0; i < 4; ++i) {
        float cx = corners[2 * i];
        float cy = corners[2 * i + 1];
        // Rotation turns about the rectangle's centre, so the translation is added last.
        offsets_[2 * i] = cx * cosine - cy * sine + placement.x;
        offsets_[2 * i + 1] = cx * sine + cy * cosine + placement.y;
    }

    if (region.rotate) {
        // Turned counter-clockwise on the page: the image's top edge lies along the left side.
        uvs_ = {region.u2, region.v2, region.u, region.v2, region.u, region.v, region.u2, region.v};
    } else {
        // Corner order starts at the bottom left, and v grows downwards, so the first corner takes
        // v2.
        uvs_ = {region.u, region.v2, region.u, region.v, region.u2, region.v, region.u2, region.v2};
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out, int stride) const {
    for (int i = 0; i < 4; ++i) {
        float ox = offsets_[2 * i];
        float oy = offsets_[2 * i + 1];
        out[0] = bone.a * ox + bone.b * oy + bone.worldX;
        out[1] = bone.c * ox + bone.d * oy + bone.worldY;
        out += stride;
    }
}

}  // namespace maros

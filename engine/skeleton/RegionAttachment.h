#pragma once

#include <array>
#include <string>

#include "engine/display/Color.h"
#include "engine/skeleton/Attachment.h"

namespace maros {

class Bone;
struct AtlasRegion;

// A textured rectangle placed in its bone's space. Corners are numbered bottom-left,
// top-left, top-right, bottom-right (y up), and two triangles (0 1 2, 2 3 0) cover it.
class RegionAttachment : public Attachment {
  public:
    // Lengths at the load scale already; rotation in degrees, counter-clockwise.
    struct Placement {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    RegionAttachment(std::string name, std::string path, const AtlasRegion& region,
                     const Placement& placement, const Color& color);

    const std::string& path() const { return path_; }
    const AtlasRegion& region() const { return *region_; }
    const Placement& placement() const { return placement_; }
    const Color& color() const { return color_; }

    // Corner positions in the bone's space, x y pairs in corner order.
    const std::array<float, 8>& offsets() const { return offsets_; }
    // Page texture coordinates per corner, u v pairs, v down.
    const std::array<float, 8>& uvs() const { return uvs_; }

    // Writes the 4 corners in skeleton space (x y pairs) to out, stride floats apart.
    void computeWorldVertices(const Bone& bone, float* out, int stride) const;

  private:
    std::string path_;
    const AtlasRegion* region_;
    Placement placement_;
    Color color_;
    std::array<float, 8> offsets_{};
    std::array<float, 8> uvs_{};
};

}  // namespace maros

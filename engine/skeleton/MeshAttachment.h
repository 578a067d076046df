#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Color.h"
#include "engine/skeleton/Attachment.h"

namespace maros {

class Skeleton;
class Slot;
struct AtlasRegion;

// A textured triangle mesh. Unweighted, its vertices sit in the slot's bone space; weighted,
// each vertex is a weighted sum of positions in the spaces of several bones.
class MeshAttachment : public Attachment {
  public:
    struct Geometry {
        // Unweighted: x y pairs. Weighted: per vertex, the bone count n then n times
        // (bone index, x, y, weight) flattened into bones and weightedVertices.
        std::vector<float> vertices;
        std::vector<int> bones;               // weighted only: n, b1, b2, ..., n, ...
        std::vector<float> weightedVertices;  // weighted only: x y weight per bone entry
        std::vector<float> regionUVs;         // 0..1 inside the region, v down, per vertex
        std::vector<std::int32_t> triangles;
        int hullLength = 0;  // number of hull vertices times 2, as written
        float width = 0.0f;
        float height = 0.0f;
    };

    MeshAttachment(std::string name, std::string path, const AtlasRegion& region, Geometry geometry,
                   const Color& color);

    const std::string& path() const { return path_; }
    const AtlasRegion& region() const { return *region_; }
    const Color& color() const { return color_; }
    bool weighted() const { return !geometry_.bones.empty(); }
    int vertexCount() const { return vertexCount_; }
    const std::vector<std::int32_t>& triangles() const { return geometry_.triangles; }
    const Geometry& geometry() const { return geometry_; }
    // Page texture coordinates per vertex, u v pairs, v down.
    const std::vector<float>& uvs() const { return uvs_; }

    // Writes vertexCount() positions in skeleton space (x y pairs) to out, stride floats apart.
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out,
                              int stride) const;

  private:
    std::string path_;
    const AtlasRegion* region_;
    Geometry geometry_;
    Color color_;
    int vertexCount_ = 0;
    std::vector<float> uvs_;
};

}  // namespace maros

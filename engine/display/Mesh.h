#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace maros {

class Texture;

// One vertex of a mesh: position in the mesh's local units, texture coordinates 0..1, and a
// colour multiplied with the texture (and with the mesh's fill and alpha).
struct MeshVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color color;
};

// Triangles over one texture (null: untextured, in the vertex colours). Vertices are local
// coordinates as they are: anchors do not apply. The owner may rewrite vertices and indices
// every frame; the vectors keep their capacity, so a warm mesh allocates nothing.
// Indices come in threes; an index outside the vertex list drops the mesh from drawing.
class Mesh : public DisplayObject {
  public:
    Mesh();
    ~Mesh() override;

    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    std::vector<MeshVertex>& vertices() { return vertices_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    std::vector<std::int32_t>& indices() { return indices_; }
    const std::vector<std::int32_t>& indices() const { return indices_; }

    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    Bounds localBounds() const override;
    bool hitTest(double cx, double cy) const override;

  private:
    std::shared_ptr<Texture> texture_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::int32_t> indices_;
};

}  // namespace maros

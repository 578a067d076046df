/*
 * Measures and hit-tests a triangle mesh directly from its vertex and index lists.
 */
#include "engine/display/Mesh.h"

#include "engine/display/Texture.h"

namespace maros {

Mesh::Mesh() : DisplayObject(DisplayKind::Mesh) {}

Mesh::~Mesh() = default;

Bounds Mesh::localBounds() const {
    Bounds box;
    // Counts vertices that no triangle uses; without vertices the box stays as constructed.
    for (const MeshVertex& v : vertices_) {
        box.add(v.x, v.y);
    }
    return box;
}

bool Mesh::hitTest(double cx, double cy) const {
    const Affine t = contentTransform();
    // A mesh scaled to nothing has no inverse, so it cannot be hit.
    if (!t.invertible()) {
        return false;
    }
    const Point p = t.inverse().apply(cx, cy);
    const auto n = static_cast<std::int32_t>(vertices_.size());
    // An incomplete last triple is ignored.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::int32_t i0 = indices_[i], i1 = indices_[i + 1], i2 = indices_[i + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) {
            return false;
        }
        const MeshVertex& a = vertices_[i0];
        const MeshVertex& b = vertices_[i1];
        const MeshVertex& c = vertices_[i2];
        // Each value tells which side of an edge the point is on. For (0,0), (10,0), (0,10), point
        // (2,2) gives 20, 60, 20, a hit.
        const double d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const double d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const double d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        // Mixed signs mean outside. Accepting either sign makes winding irrelevant.
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

}  // namespace maros

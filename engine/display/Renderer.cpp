/*
 * Walks a display tree and turns it into indexed triangles for SDL_RenderGeometry. draw() resets
 * the state of one pass and starts drawObject(), which multiplies transform and alpha down the
 * tree and hands each object to the code for its kind. That code appends to the shared vertex and
 * index buffers, after useTexture() has sent off what was collected for a different texture. A
 * batch is drawn under the clip in force when it is flushed, so drawClipped() flushes before it
 * sets its clip and again before it restores the outer one. Pieces are appended in tree order, so
 * later children paint over earlier ones.
 */
#include "engine/display/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/QuadCorners.h"
#include "engine/display/Text.h"
#include "engine/display/Texture.h"

namespace maros {

namespace {

std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Room for 1024 plain quads in both buffers: 4 vertices and 6 indices each. A larger batch
    // makes them grow.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() = default;

void Renderer::draw(Group& root, const Affine& toPixels) {
    // The target's drawable area in the coordinates the vertices are given in (the logical
    // size on the screen, the texture's size when drawing into a snapshot).
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    view_ = viewport.w > 0 && viewport.h > 0
                ? Bounds{0.0, 0.0, static_cast<double>(viewport.w), static_cast<double>(viewport.h)}
                : Bounds{};
    batches_ = 0;
    triangles_ = 0;
    // Null is also the texture of untextured pieces, so a pass that opens with a rectangle starts
    // its batch without a switch.
    batchTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawObject(root, toPixels, 1.0f);
    // A flush otherwise happens just on a change of texture or clip, so the last batch is still
    // waiting in the buffers here.
    flush();
    if (!clips_.empty()) {
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // Published at the end, so that the getters report a finished pass and not a half-counted one.
    lastBatches_ = batches_;
    lastTriangles_ = triangles_;
}

void Renderer::drawObject(DisplayObject& object, const Affine& parent, float parentAlpha) {
    if (!object.visible) {
        return;
    }
    const float alpha = parentAlpha * static_cast<float>(object.alpha);
    // Written as a negation so that a NaN alpha is skipped too. Returning here leaves out the
    // whole subtree, whose alpha would be a product with this one.
    if (!(alpha > 0.0f)) {
        return;
    }
    const Affine transform = parent * object.localTransform();
    const Color& fill = object.fill;
    const std::uint8_t r = channel(fill.r);
    const std::uint8_t g = channel(fill.g);
    const std::uint8_t b = channel(fill.b);
    // A very faint object can round to 0 here: 0.001 x 255 is 0.255. quad() and distortedQuad()
    // then send nothing. Children inherit the unrounded alpha, and a group's fill is not passed on
    // to them.
    const std::uint8_t a = channel(fill.a * alpha);
    switch (object.kind()) {
        case DisplayKind::Group: {
            auto& group = static_cast<Group&>(object);
            const Affine inner = group.anchorChildren ? transform * group.childOffset() : transform;
            // The clip box is measured in the group's own space, before childOffset().
            // drawClipped() therefore gets `transform`, not `inner`, and adds the offset for the
            // children itself.
            if (group.clip) {
                drawClipped(group, transform, alpha);
                break;
            }
            for (const auto& child : group.children()) {
                drawObject(*child, inner, alpha);
            }
            break;
        }
        case DisplayKind::Image: {
            auto& image = static_cast<Image&>(object);
            // Corners that are all zero take the cheaper path: quad() usually needs 2 triangles
            // where the distorted grid sends 128.
            if (image.texture() && !image.corners.flat()) {
                distortedQuad(image.texture()->sdl(), transform, image.localBounds(), image.corners,
                              r, g, b, a);
            } else if (image.texture()) {
                quad(image.texture()->sdl(), transform, image.localBounds(), 0.0f, 0.0f, 1.0f, 1.0f,
                     r, g, b, a);
            }
            break;
        }
        case DisplayKind::Rect:
            quad(nullptr, transform, object.localBounds(), 0.0f, 0.0f, 1.0f, 1.0f, r, g, b, a);
            break;
        case DisplayKind::Text: {
            auto& text = static_cast<Text&>(object);
            const std::shared_ptr<Texture>& texture = text.texture();
            if (texture) {
                quad(texture->sdl(), transform, text.localBounds(), 0.0f, 0.0f, 1.0f, 1.0f, r, g, b,
                     a);
            }
            break;
        }
        case DisplayKind::Mesh: {
            auto& mesh = static_cast<Mesh&>(object);
            const auto& vertices = mesh.vertices();
            const auto& indices = mesh.indices();
            const auto count = static_cast<std::int32_t>(vertices.size());
            // One index out of range drops the whole mesh. Once `base` is added, such an index
            // would point at another piece's vertices or past the end of the buffer.
            if (indices.size() < 3 || std::any_of(indices.begin(), indices.end(), [count](auto i) {
                    return i < 0 || i >= count;
                })) {
                break;
            }
            // The local box's corners bound the mesh wherever the transform takes it.
            const Bounds local = mesh.localBounds();
            if (outsideView({transform.apply(local.xMin, local.yMin),
                             transform.apply(local.xMax, local.yMin),
                             transform.apply(local.xMax, local.yMax),
                             transform.apply(local.xMin, local.yMax)})) {
                break;
            }
            // Comes after the checks, so that a skipped mesh does not end the current batch, and
            // before `base` is read, because a flush empties vertices_ and numbering starts again
            // at 0.
            useTexture(mesh.texture() ? mesh.texture()->sdl() : nullptr);
            const int base = static_cast<int>(vertices_.size());
            for (const MeshVertex& v : vertices) {
                const Point p = transform.apply(v.x, v.y);
                SDL_Vertex out;
                out.position = {static_cast<float>(p.x), static_cast<float>(p.y)};
                // Vertex colour and fill are multiplied as floats and rounded once, which loses
                // less than combining the r, g, b and a bytes from above.
                out.color = {channel(v.color.r * fill.r), channel(v.color.g * fill.g),
                             channel(v.color.b * fill.b), channel(v.color.a * fill.a * alpha)};
                out.tex_coord = {v.u, v.v};
                vertices_.push_back(out);
            }
            // An incomplete last triangle is left out: of 8 indices, 6 are sent, as two triangles.
            const std::size_t whole = indices.size() - indices.size() % 3;
            for (std::size_t i = 0; i < whole; ++i) {
                indices_.push_back(base + indices[i]);
            }
            triangles_ += static_cast<int>(whole / 3);
            break;
        }
    }
}

// Sends a local box as two triangles, or hands it to grid() when it is textured, not upright and
// longer than one cell along an edge. The view test comes before useTexture(), so a piece that is
// not seen does not split a batch.
void Renderer::quad(SDL_Texture* texture, const Affine& transform, const Bounds& box, float u0,
                    float v0, float u1, float v1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
    if (box.empty() || a == 0) {
        return;
    }
    const SDL_Color color{r, g, b, a};
    const Point p0 = transform.apply(box.xMin, box.yMin);
    const Point p1 = transform.apply(box.xMax, box.yMin);
    const Point p2 = transform.apply(box.xMax, box.yMax);
    const Point p3 = transform.apply(box.xMin, box.yMax);
    if (outsideView({p0, p1, p2, p3})) {
        return;
    }
    // SDL's software rasteriser (headless runs, machines without a GPU) copies an upright,
    // unmirrored picture as a rectangle, but draws any other textured triangle in 32-bit fixed
    // point: the product of a texture coordinate in texels and twice the triangle's area
    // overflows for large pictures, and it then reads outside the texture (streaks, or a
    // crash). A turned or mirrored picture is therefore drawn as cells small enough for it.
    const bool upright =
        transform.b == 0.0 && transform.c == 0.0 && transform.a > 0.0 && transform.d > 0.0;
    if (texture != nullptr && !upright) {
        constexpr double kCellPixels = 192.0;
        // Edge lengths are measured in target pixels, after the transform. A turned picture of 500
        // x 100 pixels gives ceil(2.6) = 3 across and ceil(0.52) = 1 down.
        const int across =
            static_cast<int>(std::ceil(std::hypot(p1.x - p0.x, p1.y - p0.y) / kCellPixels));
        const int down =
            static_cast<int>(std::ceil(std::hypot(p3.x - p0.x, p3.y - p0.y) / kCellPixels));
        if (across > 1 || down > 1) {
            // The corners go in untransformed, as grid() applies the transform, and in the order
            // tl, bl, br, tr, which differs from p0..p3. An edge of no length gives 0 cells, so
            // the counts are raised to 1 to keep grid() from dividing by zero.
            grid(texture, transform, {box.xMin, box.yMin}, {box.xMin, box.yMax},
                 {box.xMax, box.yMax}, {box.xMax, box.yMin}, u0, v0, u1, v1, std::max(across, 1),
                 std::max(down, 1), color);
            return;
        }
    }
    useTexture(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{static_cast<float>(p0.x), static_cast<float>(p0.y)}, color, {u0, v0}});
    vertices_.push_back({{static_cast<float>(p1.x), static_cast<float>(p1.y)}, color, {u1, v0}});
    vertices_.push_back({{static_cast<float>(p2.x), static_cast<float>(p2.y)}, color, {u1, v1}});
    vertices_.push_back({{static_cast<float>(p3.x), static_cast<float>(p3.y)}, color, {u0, v1}});
    // Both triangles share the diagonal from p0 to p2.
    const int quadIndices[] = {0, 1, 2, 0, 2, 3};
    for (int i : quadIndices) {
        indices_.push_back(base + i);
    }
    triangles_ += 2;
}

void Renderer::distortedQuad(SDL_Texture* texture, const Affine& transform, const Bounds& box,
                             const QuadCorners& corners, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b, std::uint8_t a) {
    if (box.empty() || a == 0) {
        return;
    }
    // A fixed count, whatever the size on screen: 81 vertices and 128 triangles.
    constexpr int kCells = 8;
    // Offsets are added in local space, before scale and rotation. With xMax = 50 and x4 = 10 the
    // top-right corner lies at x = 60.
    const Point tl{box.xMin + corners.x1, box.yMin + corners.y1};
    const Point bl{box.xMin + corners.x2, box.yMax + corners.y2};
    const Point br{box.xMax + corners.x3, box.yMax + corners.y3};
    const Point tr{box.xMax + corners.x4, box.yMin + corners.y4};
    // The grid's points are bilinear blends of the four corners, so they lie in their hull.
    if (outsideView({transform.apply(tl.x, tl.y), transform.apply(bl.x, bl.y),
                     transform.apply(br.x, br.y), transform.apply(tr.x, tr.y)})) {
        return;
    }
    grid(texture, transform, tl, bl, br, tr, 0.0f, 0.0f, 1.0f, 1.0f, kCells, kCells, {r, g, b, a});
}

// Lays out (across + 1) x (down + 1) vertices row by row: each row runs between a point on the
// left edge and one on the right edge at the same height fraction. `across` and `down` must be at
// least 1, since both are divisors.
void Renderer::grid(SDL_Texture* texture, const Affine& transform, const Point& tl, const Point& bl,
                    const Point& br, const Point& tr, float u0, float v0, float u1, float v1,
                    int across, int down, const SDL_Color& color) {
    useTexture(texture);
    const int base = static_cast<int>(vertices_.size());
    for (int j = 0; j <= down; ++j) {
        const double v = static_cast<double>(j) / down;
        const Point left{tl.x + (bl.x - tl.x) * v, tl.y + (bl.y - tl.y) * v};
        const Point right{tr.x + (br.x - tr.x) * v, tr.y + (br.y - tr.y) * v};
        for (int i = 0; i <= across; ++i) {
            const double u = static_cast<double>(i) / across;
            const Point p =
                transform.apply(left.x + (right.x - left.x) * u, left.y + (right.y - left.y) * u);
            vertices_.push_back(
                {{static_cast<float>(p.x), static_cast<float>(p.y)},
                 color,
                 {static_cast<float>(u0 + (u1 - u0) * u), static_cast<float>(v0 + (v1 - v0) * v)}});
        }
    }
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            // p is the cell's top-left vertex and q the one below it. With across = 3 a row holds
            // 4 vertices, so the cell at j = 1, i = 2 has p = base + 6 and q = base + 10, giving
            // triangles 6, 7, 11 and 6, 11, 10.
            const int p = base + j * (across + 1) + i;
            const int q = p + across + 1;
            const int cell[] = {p, p + 1, q + 1, p, q + 1, q};
            indices_.insert(indices_.end(), std::begin(cell), std::end(cell));
        }
    }
    triangles_ += 2 * across * down;
}

// SDL clips to upright rectangles, so a turned group is clipped to the box around its turned clip:
// a 100 x 100 clip at 45 degrees lets through about 142 x 142 pixels.
void Renderer::drawClipped(Group& group, const Affine& transform, float alpha) {
    // The clip box on screen, narrowed by any clip already in force.
    const Bounds& box = *group.clip;
    Bounds onScreen;
    const Point corners[] = {
        transform.apply(box.xMin, box.yMin), transform.apply(box.xMax, box.yMin),
        transform.apply(box.xMin, box.yMax), transform.apply(box.xMax, box.yMax)};
    for (const Point& p : corners) {
        onScreen.add(p.x, p.y);
    }
    if (box.empty() || onScreen.empty()) {
        return;
    }
    // Rounded outward to keep pixels that are partly covered: 10.3 to 20.2 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(onScreen.xMin));
    int y0 = static_cast<int>(std::floor(onScreen.yMin));
    int x1 = static_cast<int>(std::ceil(onScreen.xMax));
    int y1 = static_cast<int>(std::ceil(onScreen.yMax));
    if (!clips_.empty()) {
        const SDL_Rect& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // Nothing is left of the clip, so the children are skipped. Leaving before the flush lets the
    // current batch go on.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // What has been collected so far belongs to the outer clip and must be sent before it changes.
    flush();
    clips_.push_back({x0, y0, x1 - x0, y1 - y0});
    SDL_RenderSetClipRect(renderer_, &clips_.back());
    const Affine inner = group.anchorChildren ? transform * group.childOffset() : transform;
    for (const auto& child : group.children()) {
        drawObject(*child, inner, alpha);
    }
    // The children's last batch has to go out while their clip is still set; then the enclosing
    // clip, or none, is put back.
    flush();
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

// The comparisons are strict, so a piece that just touches the edge is still drawn. An empty view_
// rejects nothing.
bool Renderer::outside(const Bounds& extent) const {
    return !view_.empty() && (extent.xMax < view_.xMin || extent.xMin > view_.xMax ||
                              extent.yMax < view_.yMin || extent.yMin > view_.yMax);
}

// Tests the box around the points, so a turned piece near a corner of the view may be sent
// although it covers no pixel there.
bool Renderer::outsideView(std::initializer_list<Point> points) const {
    Bounds extent;
    for (const Point& p : points) {
        extent.add(p.x, p.y);
    }
    return outside(extent);
}

// Call this before reading vertices_.size() for a base index, because the flush may empty the
// buffer.
void Renderer::useTexture(SDL_Texture* texture) {
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
}

void Renderer::flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++batches_;
    }
    // Clearing keeps the capacity. batchTexture_ stays as it is, so after a clip change the next
    // piece with that texture simply opens a new batch.
    vertices_.clear();
    indices_.clear();
}

}  // namespace maros

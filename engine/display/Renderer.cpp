#include "engine/display/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() = default;

void Renderer::draw(Group& root, const Affine& toPixels) {
    batches_ = 0;
    triangles_ = 0;
    batchTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawObject(root, toPixels, 1.0f);
    flush();
    if (!clips_.empty()) {
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    lastBatches_ = batches_;
    lastTriangles_ = triangles_;
}

void Renderer::drawObject(DisplayObject& object, const Affine& parent, float parentAlpha) {
    if (!object.visible) {
        return;
    }
    const float alpha = parentAlpha * static_cast<float>(object.alpha);
    if (!(alpha > 0.0f)) {
        return;
    }
    const Affine transform = parent * object.localTransform();
    const Color& fill = object.fill;
    const std::uint8_t r = channel(fill.r);
    const std::uint8_t g = channel(fill.g);
    const std::uint8_t b = channel(fill.b);
    const std::uint8_t a = channel(fill.a * alpha);
    switch (object.kind()) {
        case DisplayKind::Group: {
            auto& group = static_cast<Group&>(object);
            const Affine inner = group.anchorChildren ? transform * group.childOffset() : transform;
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
            if (indices.size() < 3 || std::any_of(indices.begin(), indices.end(), [count](auto i) {
                    return i < 0 || i >= count;
                })) {
                break;
            }
            useTexture(mesh.texture() ? mesh.texture()->sdl() : nullptr);
            const int base = static_cast<int>(vertices_.size());
            for (const MeshVertex& v : vertices) {
                const Point p = transform.apply(v.x, v.y);
                SDL_Vertex out;
                out.position = {static_cast<float>(p.x), static_cast<float>(p.y)};
                out.color = {channel(v.color.r * fill.r), channel(v.color.g * fill.g),
                             channel(v.color.b * fill.b), channel(v.color.a * fill.a * alpha)};
                out.tex_coord = {v.u, v.v};
                vertices_.push_back(out);
            }
            const std::size_t whole = indices.size() - indices.size() % 3;
            for (std::size_t i = 0; i < whole; ++i) {
                indices_.push_back(base + indices[i]);
            }
            triangles_ += static_cast<int>(whole / 3);
            break;
        }
    }
}

namespace {

// The largest side, in pixels, of a cell of a picture that is not drawn upright.
constexpr double maxCellPixels = 256.0;

// How many cells a side needs so that none is longer than maxCellPixels on screen.
int cellsFor(const Affine& transform, const Point corners[4]) {
    double longest = 0.0;
    for (int i = 0; i < 4; ++i) {
        const Point p = transform.apply(corners[i].x, corners[i].y);
        const Point q = transform.apply(corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
        longest = std::max(longest, std::hypot(q.x - p.x, q.y - p.y));
    }
    return std::max(1, static_cast<int>(std::ceil(longest / maxCellPixels)));
}

}  // namespace

void Renderer::quad(SDL_Texture* texture, const Affine& transform, const Bounds& box, float u0,
                    float v0, float u1, float v1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
    if (box.empty() || a == 0) {
        return;
    }
    const Point corners[4] = {
        {box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    const bool upright = transform.b == 0.0 && transform.c == 0.0;
    const int cells = texture != nullptr && !upright ? cellsFor(transform, corners) : 1;
    useTexture(texture);
    if (cells > 1) {
        grid(transform, corners, u0, v0, u1, v1, cells, r, g, b, a);
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color color{r, g, b, a};
    const Point p0 = transform.apply(box.xMin, box.yMin);
    const Point p1 = transform.apply(box.xMax, box.yMin);
    const Point p2 = transform.apply(box.xMax, box.yMax);
    const Point p3 = transform.apply(box.xMin, box.yMax);
    vertices_.push_back({{static_cast<float>(p0.x), static_cast<float>(p0.y)}, color, {u0, v0}});
    vertices_.push_back({{static_cast<float>(p1.x), static_cast<float>(p1.y)}, color, {u1, v0}});
    vertices_.push_back({{static_cast<float>(p2.x), static_cast<float>(p2.y)}, color, {u1, v1}});
    vertices_.push_back({{static_cast<float>(p3.x), static_cast<float>(p3.y)}, color, {u0, v1}});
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
    constexpr int kCells = 8;
    useTexture(texture);
    // Clockwise from the top-left, as the grid walks them.
    const Point moved[4] = {{box.xMin + corners.x1, box.yMin + corners.y1},
                            {box.xMax + corners.x4, box.yMin + corners.y4},
                            {box.xMax + corners.x3, box.yMax + corners.y3},
                            {box.xMin + corners.x2, box.yMax + corners.y2}};
    grid(transform, moved, 0.0f, 0.0f, 1.0f, 1.0f, std::max(kCells, cellsFor(transform, moved)), r,
         g, b, a);
}

void Renderer::grid(const Affine& transform, const Point corners[4], float u0, float v0, float u1,
                    float v1, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color color{r, g, b, a};
    const Point& tl = corners[0];
    const Point& tr = corners[1];
    const Point& br = corners[2];
    const Point& bl = corners[3];
    for (int j = 0; j <= n; ++j) {
        const double v = static_cast<double>(j) / n;
        const Point left{tl.x + (bl.x - tl.x) * v, tl.y + (bl.y - tl.y) * v};
        const Point right{tr.x + (br.x - tr.x) * v, tr.y + (br.y - tr.y) * v};
        for (int i = 0; i <= n; ++i) {
            const double u = static_cast<double>(i) / n;
            const Point p =
                transform.apply(left.x + (right.x - left.x) * u, left.y + (right.y - left.y) * u);
            vertices_.push_back(
                {{static_cast<float>(p.x), static_cast<float>(p.y)},
                 color,
                 {static_cast<float>(u0 + (u1 - u0) * u), static_cast<float>(v0 + (v1 - v0) * v)}});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int p = base + j * (n + 1) + i;
            const int q = p + n + 1;
            const int cell[] = {p, p + 1, q + 1, p, q + 1, q};
            indices_.insert(indices_.end(), std::begin(cell), std::end(cell));
        }
    }
    triangles_ += 2 * n * n;
}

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
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    flush();
    clips_.push_back({x0, y0, x1 - x0, y1 - y0});
    SDL_RenderSetClipRect(renderer_, &clips_.back());
    const Affine inner = group.anchorChildren ? transform * group.childOffset() : transform;
    for (const auto& child : group.children()) {
        drawObject(*child, inner, alpha);
    }
    flush();
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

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
    vertices_.clear();
    indices_.clear();
}

}  // namespace maros

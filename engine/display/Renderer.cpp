#include "engine/display/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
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
            for (const auto& child : group.children()) {
                drawObject(*child, inner, alpha);
            }
            break;
        }
        case DisplayKind::Image: {
            auto& image = static_cast<Image&>(object);
            if (image.texture()) {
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

void Renderer::quad(SDL_Texture* texture, const Affine& transform, const Bounds& box, float u0,
                    float v0, float u1, float v1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
    if (box.empty() || a == 0) {
        return;
    }
    useTexture(texture);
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

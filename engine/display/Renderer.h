#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/display/Geometry.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace maros {

class DisplayObject;
class Group;
struct QuadCorners;

// Draws the display tree through SDL_RenderGeometry. Consecutive pieces that use the same
// texture (or none) go out in one call; the buffers keep their capacity, so drawing a warm
// tree allocates nothing. A piece that lies wholly outside the target's viewport is not sent:
// it would draw no pixel, and a run of them would still cost the rasteriser a call.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();

    // `toPixels` maps content units to the target's pixels.
    void draw(Group& root, const Affine& toPixels);

    // Calls made in the last draw, and the triangles sent (for tests and benchmarks).
    int lastBatches() const { return lastBatches_; }
    int lastTriangles() const { return lastTriangles_; }

  private:
    void drawObject(DisplayObject& object, const Affine& parent, float parentAlpha);
    void quad(SDL_Texture* texture, const Affine& transform, const Bounds& box, float u0, float v0,
              float u1, float v1, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // A picture with its corners moved: a grid of bilinearly placed vertices, so that the
    // picture bends evenly instead of folding along one diagonal.
    void distortedQuad(SDL_Texture* texture, const Affine& transform, const Bounds& box,
                       const QuadCorners& corners, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a);
    // A picture as a grid of cells between four corners in local space (tl, bl, br, tr), with
    // the texture's u0..u1 and v0..v1 spread evenly over it.
    void grid(SDL_Texture* texture, const Affine& transform, const Point& tl, const Point& bl,
              const Point& br, const Point& tr, float u0, float v0, float u1, float v1, int across,
              int down, const SDL_Color& color);
    void drawClipped(Group& group, const Affine& inner, float alpha);
    // Whether a piece of that extent (target pixels) lies wholly outside the viewport.
    bool outside(const Bounds& extent) const;
    bool outsideView(std::initializer_list<Point> points) const;
    void useTexture(SDL_Texture* texture);
    void flush();

    SDL_Renderer* renderer_;
    SDL_Texture* batchTexture_ = nullptr;
    Bounds view_;  // the viewport of the current draw, in target pixels; empty: no culling
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;  // pixel clip rectangles of the clipped groups being drawn
    int batches_ = 0;
    int triangles_ = 0;
    int lastBatches_ = 0;
    int lastTriangles_ = 0;
};

}  // namespace maros

#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/Geometry.h"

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
// tree allocates nothing.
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
    // A picture that is turned or sheared on screen and larger than maxCellPixels goes out as a
    // grid of cells no larger than that: SDL 2.26's software renderer overflows on large
    // textured triangles that are not upright and reads outside the picture (a crash).
    void quad(SDL_Texture* texture, const Affine& transform, const Bounds& box, float u0, float v0,
              float u1, float v1, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // A picture with its corners moved: a grid of bilinearly placed vertices (at least 8 x 8,
    // and cells no larger than maxCellPixels), so that the picture bends evenly instead of
    // folding along one diagonal.
    void distortedQuad(SDL_Texture* texture, const Affine& transform, const Bounds& box,
                       const QuadCorners& corners, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a);
    // n x n cells between the four corners (local units), texture coordinates u0..u1, v0..v1.
    void grid(const Affine& transform, const Point corners[4], float u0, float v0, float u1,
              float v1, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void drawClipped(Group& group, const Affine& inner, float alpha);
    void useTexture(SDL_Texture* texture);
    void flush();

    SDL_Renderer* renderer_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;  // pixel clip rectangles of the clipped groups being drawn
    int batches_ = 0;
    int triangles_ = 0;
    int lastBatches_ = 0;
    int lastTriangles_ = 0;
};

}  // namespace maros

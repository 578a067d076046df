#pragma once

#include <string>

struct SDL_Texture;

namespace maros {

// A picture on the GPU (or in the software renderer), owned by this object. Made by
// TextureCache and TextRenderer; width and height are in pixels. Every holder lets go of its
// textures before the engine is destroyed: they belong to the engine's renderer.
class Texture {
  public:
    Texture(SDL_Texture* texture, int width, int height, std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }

  private:
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::string path_;
};

}  // namespace maros

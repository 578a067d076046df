#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;

namespace maros {

class PictureDecodes;
class Texture;
struct DecodedPicture;

// Pictures loaded once by their resource path ("GFX/interface/btn_back.png") and shared by
// every image that shows them. A picture that cannot be loaded is logged once with its path
// and gives null (the image then draws as nothing).
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path resourceDir);
    ~TextureCache();

    std::shared_ptr<Texture> load(std::string_view path);
    // Decodes the PNG pictures of these paths that are not cached yet on worker threads (the
    // textures are made on this thread), so that a screen's pictures cost about the longest
    // of them rather than their sum. What cannot be decoded so is left to load, which says
    // why. The textures are those load would make, pixel for pixel.
    void preload(const std::vector<std::string>& paths);
    // Takes pictures whose decoding began before the renderer existed (the engine's start
    // decodes the first layout's pictures while the window and renderer are made). The first
    // load or preload waits for them and makes their textures; a picture larger than the
    // renderer takes, or one that could not be decoded, is left to load, which says why.
    void adoptDecodes(std::unique_ptr<PictureDecodes> decodes);
    // Drops the textures that no image uses any more.
    void purgeUnused();
    std::size_t size() const { return textures_.size(); }
    const std::filesystem::path& resourceDir() const { return resourceDir_; }

  private:
    void settleAhead();
    void makeTexture(const std::string& path, const DecodedPicture& picture);

    SDL_Renderer* renderer_;
    std::filesystem::path resourceDir_;
    // A null entry remembers a path that failed, so it is logged only once.
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unique_ptr<PictureDecodes> ahead_;
};

}  // namespace maros

/*
 * Decodes picture files with SDL_image just to learn their width and height, and words the result
 * for test messages. The surface is freed before load returns, so callers have nothing to release.
 */
#include "tools/ResourcePicture.h"

#include <SDL_image.h>

namespace maros {

std::optional<PictureSize> ResourcePicture::load(const std::filesystem::path& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        return std::nullopt;
    }
    PictureSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

std::filesystem::path ResourcePicture::resourceDir() {
    return MAROS_RESOURCE_DIR;
}

std::string ResourcePicture::describe(const std::optional<PictureSize>& size) {
    if (!size) {
        return "missing or not decodable";
    }
    return std::to_string(size->width) + " x " + std::to_string(size->height);
}

}  // namespace maros

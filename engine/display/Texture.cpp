/*
 * Ties the lifetime of an SDL texture to the object: the destructor destroys the handle unless it
 * is null.
 */
#include "engine/display/Texture.h"

#include <SDL.h>

namespace maros {

Texture::Texture(SDL_Texture* texture, int width, int height, std::string path)
    : texture_(texture), width_(width), height_(height), path_(std::move(path)) {}

Texture::~Texture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

}  // namespace maros

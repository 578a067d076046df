#include "engine/display/TextureCache.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/display/PictureFile.h"
#include "engine/display/Texture.h"

namespace maros {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path resourceDir)
    : renderer_(renderer), resourceDir_(std::move(resourceDir)) {}

TextureCache::~TextureCache() = default;

std::shared_ptr<Texture> TextureCache::load(std::string_view path) {
    const std::string key(path);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        return it->second;
    }
    std::shared_ptr<Texture> texture;
    const std::filesystem::path file = resourceDir_ / key;
    Result<SDL_Surface*> loaded = Result<SDL_Surface*>::failure("no renderer");
    if (renderer_ != nullptr) {
        loaded = loadPicture(file, largestTexture(renderer_));
    }
    if (loaded) {
        SDL_Surface* surface = *loaded;
        SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, surface);
        if (sdl != nullptr) {
            SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
            texture = std::make_shared<Texture>(sdl, surface->w, surface->h, key);
        } else {
            logError("picture ", file.string(), " not made into a texture: ", SDL_GetError());
        }
        SDL_FreeSurface(surface);
    } else {
        logError("picture ", file.string(), " not loaded: ", loaded.error());
    }
    textures_.emplace(key, texture);
    return texture;
}

void TextureCache::purgeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second && it->second.use_count() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace maros

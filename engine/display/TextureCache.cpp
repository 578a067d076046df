/*
 * Loads picture files into shared SDL textures and keeps them by resource path. Pictures reach the
 * cache by three ways: load reads one at once, preload decodes several together, and adoptDecodes
 * hands over decoding that is already under way. Both load and preload first settle the adopted
 * work, so finished pictures are not read again. The two decoding routes store successes only,
 * while load also records failures.
 */
#include "engine/display/TextureCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/PictureDecodes.h"
#include "engine/display/PictureFile.h"
#include "engine/display/PngDecoder.h"
#include "engine/display/Texture.h"

namespace maros {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path resourceDir)
    : renderer_(renderer), resourceDir_(std::move(resourceDir)) {}

// Defined here because destroying the unique_ptr member needs the complete PictureDecodes type,
// which the header only declares.
TextureCache::~TextureCache() = default;

void TextureCache::adoptDecodes(std::unique_ptr<PictureDecodes> decodes) {
    ahead_ = std::move(decodes);
}

// Needs ahead_ to be set, which both callers check. Moving it out first makes this happen once for
// each adopted set.
void TextureCache::settleAhead() {
    std::unique_ptr<PictureDecodes> decodes = std::move(ahead_);
    decodes->wait();
    if (renderer_ == nullptr) {
        return;
    }
    const PictureSize largest = largestTexture(renderer_);
    for (std::size_t i = 0; i < decodes->paths().size(); ++i) {
        // Results are read only after wait has returned, and each index matches the path at the
        // same index.
        auto& decoded = decodes->result(i);
        if (decoded && decoded->ok() && (*decoded)->width <= largest.width &&
            (*decoded)->height <= largest.height && !textures_.contains(decodes->paths()[i])) {
            makeTexture(decodes->paths()[i], **decoded);
        }
    }
}

// The surface borrows the picture's pixels, so the picture must outlive it; creating the texture
// copies them. A row takes four bytes a pixel: 100 pixels are 400 bytes. On failure nothing is
// stored, and load will try the path itself.
void TextureCache::makeTexture(const std::string& path, const DecodedPicture& picture) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.get(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return;
    }
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, surface);
    if (sdl != nullptr) {
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        textures_.emplace(path, std::make_shared<Texture>(sdl, surface->w, surface->h, path));
    }
    SDL_FreeSurface(surface);
}

std::shared_ptr<Texture> TextureCache::load(std::string_view path) {
    if (ahead_) {
        settleAhead();
    }
    const std::string key(path);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        return it->second;
    }
    std::shared_ptr<Texture> texture;
    const std::filesystem::path file = resourceDir_ / key;
    // This error stands, and is logged below, when there is no renderer to replace it.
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

void TextureCache::preload(const std::vector<std::string>& paths) {
    if (ahead_) {
        settleAhead();
    }
    if (renderer_ == nullptr) {
        return;
    }
    std::vector<std::string> wanted;
    for (const std::string& path : paths) {
        // A path remembered as failed counts as cached and is not decoded again. Repeated paths
        // are taken once.
        if (!textures_.contains(path) && PngDecoder::handles(path) &&
            std::find(wanted.begin(), wanted.end(), path) == wanted.end()) {
            wanted.push_back(path);
        }
    }
    if (wanted.size() < 2) {
        return;  // nothing to share out
    }
    PictureDecodes decodes(resourceDir_, std::move(wanted), largestTexture(renderer_));
    decodes.wait();
    for (std::size_t i = 0; i < decodes.paths().size(); ++i) {
        // What did not decode is left to load, which tries again and says why.
        if (auto& decoded = decodes.result(i); decoded && decoded->ok()) {
            // Uses the path list of decodes, because wanted has been moved from.
            makeTexture(decodes.paths()[i], **decoded);
        }
    }
}

void TextureCache::purgeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Null entries are kept on purpose: erasing them would make a failed path load and log
        // again.
        if (it->second && it->second.use_count() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace maros

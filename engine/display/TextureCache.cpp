#include "engine/display/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/display/PictureFile.h"
#include "engine/display/PngDecoder.h"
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

void TextureCache::preload(const std::vector<std::string>& paths) {
    if (renderer_ == nullptr) {
        return;
    }
    std::vector<std::string> wanted;
    for (const std::string& path : paths) {
        if (!textures_.contains(path) && PngDecoder::handles(path) &&
            std::find(wanted.begin(), wanted.end(), path) == wanted.end()) {
            wanted.push_back(path);
        }
    }
    if (wanted.size() < 2) {
        return;  // nothing to share out
    }
    const PictureSize largest = largestTexture(renderer_);
    std::vector<std::optional<Result<DecodedPicture>>> decoded(wanted.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < wanted.size();) {
            // Nothing may leave a worker (that ends the process); a picture that could not
            // be decoded here (out of memory, say) is left to load, which says why.
            try {
                decoded[i] = PngDecoder::decode(resourceDir_ / wanted[i], largest);
            } catch (...) {
                decoded[i].reset();
            }
        }
    };
    const std::size_t workers = std::min<std::size_t>(
        wanted.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: this one and those started share the files
        }
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }

    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!decoded[i] || !decoded[i]->ok()) {
            continue;  // load tries again and says why
        }
        DecodedPicture& picture = **decoded[i];
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.get(), picture.width, picture.height,
                                               32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            continue;
        }
        SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, surface);
        if (sdl != nullptr) {
            SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
            textures_.emplace(wanted[i],
                              std::make_shared<Texture>(sdl, surface->w, surface->h, wanted[i]));
        }
        SDL_FreeSurface(surface);
    }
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

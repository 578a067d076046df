/*
 * Opens fonts, measures and wraps text, and draws it into white pictures. Fonts are opened at
 * whole pixel sizes, and measurements are divided by pixelsPerUnit_ to return content units.
 * layout() comes first and its result is handed to render(), which turns it back into pixels. Two
 * caches save work: fonts_ owns the open fonts, and pictures_ shares finished textures among texts
 * that look the same.
 */
#include "engine/display/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/LineBreaker.h"
#include "engine/display/Text.h"
#include "engine/display/Texture.h"

namespace maros {

namespace {

// Rounds to the nearest pixel and never goes below 1: size 24 at 1.5 pixels per unit gives 36,
// while 0.2 at the same density gives 1 instead of 0.
int pixelSize(double fontSize, double pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path resourceDir,
                           double pixelsPerUnit)
    : renderer_(renderer), resourceDir_(std::move(resourceDir)), pixelsPerUnit_(pixelsPerUnit) {
    fontFiles_.emplace(std::string(Text::systemFont), "fonts/BIZUDPGothic-Regular.ttf");
    fontFiles_.emplace(std::string(Text::systemFontBold), "fonts/BIZUDPGothic-Bold.ttf");
}

// Fonts that failed to open are stored as null and have nothing to close.
TextRenderer::~TextRenderer() {
    pictures_.clear();
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

// Open fonts stay cached under their old path. The font key contains the path, so the name simply
// leads to another entry from now on.
void TextRenderer::setFontFile(std::string_view fontName, std::filesystem::path file) {
    fontFiles_[std::string(fontName)] = std::move(file);
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->second == nullptr) {
            it = fonts_.erase(it);  // let a font that failed be tried again under its new file
        } else {
            ++it;
        }
    }
}

// A name with no entry is taken as a file path itself. Relative paths are looked up under
// resourceDir_, absolute ones are used as they are.
std::filesystem::path TextRenderer::fontPath(std::string_view fontName) const {
    auto it = fontFiles_.find(fontName);
    const std::filesystem::path file =
        it != fontFiles_.end() ? it->second : std::filesystem::path(fontName);
    return file.is_absolute() ? file : resourceDir_ / file;
}

// Keyed by path and pixel size, so two names for one file, or two sizes that round alike, share a
// font. The cache keeps ownership; callers must not close the result.
TTF_Font* TextRenderer::font(std::string_view fontName, double fontSize) {
    const std::filesystem::path path = fontPath(fontName);
    const auto key = std::make_pair(path.string(), pixelSize(fontSize, pixelsPerUnit_));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* opened = nullptr;
    if (TTF_WasInit() == 0) {
        logError("font ", key.first, " not opened: the text library is not started");
    } else {
        opened = TTF_OpenFont(key.first.c_str(), key.second);
        if (opened == nullptr) {
            logError("font ", key.first, " not opened: ", TTF_GetError());
        }
    }
    // Failures are stored as well, so a missing font is tried and logged once per size, not at
    // every measurement.
    fonts_.emplace(key, opened);
    return opened;
}

double TextRenderer::measure(std::string_view fontName, double fontSize, std::string_view text) {
    TTF_Font* f = font(fontName, fontSize);
    if (f == nullptr || text.empty()) {
        return 0.0;
    }
    int w = 0;
    int h = 0;
    // SDL_ttf needs a terminated string, which a string_view cut from a longer line does not
    // offer.
    const std::string copy(text);
    if (TTF_SizeUTF8(f, copy.c_str(), &w, &h) != 0) {
        return 0.0;
    }
    return w / pixelsPerUnit_;
}

double TextRenderer::lineHeight(std::string_view fontName, double fontSize) {
    TTF_Font* f = font(fontName, fontSize);
    return f == nullptr ? 0.0 : TTF_FontLineSkip(f) / pixelsPerUnit_;
}

// Measures each line in content units. Lines of 40 and 55 units without wrapping give a width of
// 55; with a wrap width of 100 the box is 100. At a line height of 30 both are 60 high.
TextLayout TextRenderer::layout(const TextOptions& options) {
    TextLayout result;
    const std::string& fontName = options.font;
    const double size = options.fontSize;
    LineBreaker breaker(
        [this, &fontName, size](std::string_view run) { return measure(fontName, size, run); });
    result.lines = breaker.breakLines(options.text, options.width);
    // Keeps at least one line, so an empty text still has the height of a line.
    if (result.lines.empty()) {
        result.lines.emplace_back();
    }
    double widest = 0.0;
    for (const std::string& line : result.lines) {
        widest = std::max(widest, measure(fontName, size, line));
    }
    result.width = options.width > 0.0 ? options.width : widest;
    result.height = lineHeight(fontName, size) * static_cast<double>(result.lines.size());
    return result;
}

std::shared_ptr<Texture> TextRenderer::render(const TextOptions& options,
                                              const TextLayout& layout) {
    TTF_Font* f = font(options.font, options.fontSize);
    if (f == nullptr || renderer_ == nullptr || layout.width <= 0.0 || layout.height <= 0.0) {
        return nullptr;
    }
    // The key holds what changes the picture, with sizes in pixels: a wrap width of 200 at 1.5
    // pixels per unit is stored as 300. The text goes last, so a separator inside it cannot be
    // mistaken for the end of a field.
    std::string key;
    key.reserve(options.text.size() + options.font.size() + 48);
    key += options.font;
    key += '\x1f';
    key += std::to_string(pixelSize(options.fontSize, pixelsPerUnit_));
    key += '\x1f';
    key += std::to_string(std::lround(options.width * pixelsPerUnit_));
    key += '\x1f';
    key += std::to_string(static_cast<int>(options.align));
    key += '\x1f';
    key += options.text;
    auto cached = pictures_.find(key);
    if (cached != pictures_.end()) {
        return cached->second;
    }

    const int skip = TTF_FontLineSkip(f);
    int boxWidth = static_cast<int>(std::ceil(layout.width * pixelsPerUnit_));
    const int boxHeight = skip * static_cast<int>(layout.lines.size());
    boxWidth = std::max(boxWidth, 1);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, boxWidth, std::max(boxHeight, 1), 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        logError("text picture not made: ", SDL_GetError());
        return nullptr;
    }
    // Transparent but white, so that filtering at glyph edges mixes in no dark colour and the tint
    // stays even.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    int top = 0;
    for (const std::string& line : layout.lines) {
        if (!line.empty()) {
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, line.c_str(), white)) {
                // In a box of 300 pixels, a line of 120 starts at 0, 90 or 180 for left, centre or
                // right.
                int x = 0;
                if (options.align == TextAlign::Center) {
                    x = (boxWidth - glyphs->w) / 2;
                } else if (options.align == TextAlign::Right) {
                    x = boxWidth - glyphs->w;
                }
                // Copies the glyph pixels with their alpha unchanged instead of blending them into
                // the canvas.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect target{x, top, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, canvas, &target);
                SDL_FreeSurface(glyphs);
            }
        }
        // Empty lines advance too, which keeps blank rows in the picture.
        top += skip;
    }
    std::shared_ptr<Texture> texture;
    if (SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, canvas)) {
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        texture = std::make_shared<Texture>(sdl, canvas->w, canvas->h, options.font);
    } else {
        logError("text texture not made: ", SDL_GetError());
    }
    SDL_FreeSurface(canvas);
    pictures_.emplace(std::move(key), texture);
    return texture;
}

// A count of 1 means only this cache still holds the picture. Null entries left by a failed
// texture go as well, so the next render() tries again.
void TextRenderer::purgeUnused() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (!it->second || it->second.use_count() == 1) {
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace maros

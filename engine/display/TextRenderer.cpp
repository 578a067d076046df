/*
 * Turns UTF-8 text into measured lines and white SDL textures, drawing characters that the chosen
 * font lacks with fallback fonts. A caller asks layout for the lines and box, then passes the
 * result to render with the same options. Measuring and drawing share one path: runsOf splits a
 * line into single-font runs, and lineWidth or renderLine walks them, so the width follows what is
 * drawn. Fonts come from a cache that owns them, and finished textures are kept in a second cache
 * keyed by the text options.
 */
#include "engine/display/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/display/LineBreaker.h"
#include "engine/display/Text.h"
#include "engine/display/Texture.h"
#include "engine/storage/Graphemes.h"
#include "engine/storage/Utf8.h"

namespace maros {

namespace {

// Rounds to the nearest whole pixel but never below 1: size 20 at 0.5 pixels per unit gives 10,
// and a size that rounds to 0 still gives 1.
int pixelSize(double fontSize, double pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

// --- fallback runs ------------------------------------------------------------------------

bool ignorable(char32_t c) {
    // Joiners and variation selectors are among these: they have no picture of their own, so a
    // font without a glyph for them still counts as having the whole character.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// One user-perceived character: its byte range in the line and the code points decoded from it.
// The first code point is treated as the base letter.
struct Cluster {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::u32string codes;
};

// Whether a user-perceived character asks to be drawn as an emoji.
bool wantsEmoji(const Cluster& c) {
    // This test comes first so that U+FE0E wins over any emoji sign found later in the same
    // cluster.
    if (c.codes.empty() || c.codes.find(U'\uFE0E') != std::u32string::npos) {
        return false;  // text presentation asked for
    }
    for (char32_t code : c.codes) {
        // These marks turn a base into an emoji that is not one by default. The keycap "1" U+FE0F
        // U+20E3 starts with a plain digit, so the test of the first code point below would miss
        // it.
        if (code == 0xFE0F || code == 0x20E3 || code == 0x200D ||
            u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_EMOJI_MODIFIER)) {
            return true;
        }
    }
    return u_hasBinaryProperty(static_cast<UChar32>(c.codes[0]), UCHAR_EMOJI_PRESENTATION);
}

// Accepts a null font, so the result of openFont can be passed in unchecked.
bool providesBase(TTF_Font* font, const Cluster& c) {
    return font != nullptr && !c.codes.empty() && TTF_GlyphIsProvided32(font, c.codes[0]) != 0;
}

bool providesAll(TTF_Font* font, const Cluster& c) {
    if (font == nullptr) {
        return false;
    }
    for (char32_t code : c.codes) {
        if (!ignorable(code) && TTF_GlyphIsProvided32(font, code) == 0) {
            return false;
        }
    }
    return true;
}

// The ISO 15924 code of the first character with a script of its own; empty for a run of
// common characters (spaces, digits, punctuation) only.
std::string scriptOf(const Cluster& c) {
    for (char32_t code : c.codes) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(code), &status);
        // Combining marks are "inherited" and digits or spaces "common", so the search goes on
        // past them to a letter that names a script.
        if (U_SUCCESS(status) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
            const char* name = uscript_getShortName(script);
            return name != nullptr ? name : "";
        }
    }
    return {};
}

bool rightToLeft(const Cluster& c) {
    for (char32_t code : c.codes) {
        // The first strongly directional character decides. Digits, spaces and punctuation are
        // neither case and are passed over; a cluster of only those counts as left to right.
        const UCharDirection d = u_charDirection(static_cast<UChar32>(code));
        if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) {
            return true;
        }
        if (d == U_LEFT_TO_RIGHT) {
            return false;
        }
    }
    return false;
}

// Direction and script stay set on the font object, which runs of different scripts can share.
// They are therefore set again before each run, both when measuring and when drawing, or the two
// could be shaped differently.
void shapeAs(TTF_Font* font, bool rtl, const std::string& script) {
    if (!script.empty()) {
        TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, script.c_str());
    }
}

}  // namespace

std::vector<FallbackFont> TextRenderer::readFallbackList(const std::filesystem::path& file) {
    std::vector<FallbackFont> fonts;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        std::string kind;
        // A blank line yields no word and is skipped. The name ends at the first white space, and
        // a second word other than "emoji" leaves an ordinary fallback font.
        if (words >> name) {
            words >> kind;
            fonts.push_back({file.parent_path() / name, kind == "emoji"});
        }
    }
    return fonts;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path resourceDir,
                           double pixelsPerUnit)
    : renderer_(renderer), resourceDir_(std::move(resourceDir)), pixelsPerUnit_(pixelsPerUnit) {
    fontFiles_.emplace(std::string(Text::systemFont), "fonts/BIZUDPGothic-Regular.ttf");
    fontFiles_.emplace(std::string(Text::systemFontBold), "fonts/BIZUDPGothic-Bold.ttf");
    // Uses the member, since the parameter of nearly the same name has already been moved from.
    fallbacks_ = readFallbackList(resourceDir_ / "fonts" / "fallback" / "fallback.txt");
}

void TextRenderer::setFallbackFonts(std::vector<FallbackFont> fonts) {
    fallbacks_ = std::move(fonts);
    // The picture key says nothing of the fallback list, so pictures drawn with the old fonts
    // would otherwise be found again. Textures still held by others live on through their shared
    // pointers.
    pictures_.clear();
}

std::vector<TextRenderer::Run> TextRenderer::runsOf(TTF_Font* primary, int pixels,
                                                    std::string_view line) {
    std::vector<Run> runs;
    bool whole = true;
    for (std::size_t offset = 0; offset < line.size() && whole;) {
        const Utf8Char c = utf8CharAt(line, offset);
        // Malformed bytes and ignorable characters count as present, so they alone never cause a
        // split. The scan stops at the first character that is really lacking.
        whole = !c.valid || ignorable(c.codePoint) || TTF_GlyphIsProvided32(primary, c.codePoint);
        offset += c.size;
    }
    // An empty result tells lineWidth and renderLine to handle the line in one piece with the
    // primary font. A line which that font covers completely ends here, even if it contains emoji.
    if (whole || fallbacks_.empty()) {
        return runs;
    }

    const std::vector<std::size_t> starts = utf8GraphemeStarts(line);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Cluster cluster;
        cluster.begin = starts[i];
        // A cluster ends where the next begins, and the last one at the end of the line. For "aé",
        // with a two-byte é, the starts 0 and 1 give the ranges 0 to 1 and 1 to 3.
        cluster.end = i + 1 < starts.size() ? starts[i + 1] : line.size();
        for (std::size_t b = cluster.begin; b < cluster.end;) {
            const Utf8Char c = utf8CharAt(line, b);
            cluster.codes.push_back(c.codePoint);
            b += c.size;
        }

        // The first font that has the whole character; else the first with its base letter;
        // else the text's own font (which then draws its missing-glyph box).
        TTF_Font* chosen = nullptr;
        bool emoji = false;
        if (wantsEmoji(cluster)) {
            for (const FallbackFont& fallback : fallbacks_) {
                TTF_Font* f = fallback.emoji ? openFont(resolved(fallback.file), pixels) : nullptr;
                // Having the base is enough here, so a sequence with a missing part still goes to
                // an emoji font. A joiner inside ordinary script also leads here, but an emoji
                // font without that letter is passed over and the search goes on below.
                if (providesBase(f, cluster)) {
                    chosen = f;
                    emoji = true;
                    break;
                }
            }
        }
        if (chosen == nullptr && providesAll(primary, cluster)) {
            chosen = primary;
        }
        // Pass 0 asks every fallback for the complete cluster before pass 1 settles for the base.
        // For a letter with a combining mark, a later font with both therefore beats an earlier
        // one with only the letter.
        for (int pass = 0; pass < 2 && chosen == nullptr; ++pass) {
            for (const FallbackFont& fallback : fallbacks_) {
                TTF_Font* f = openFont(resolved(fallback.file), pixels);
                if (pass == 0 ? providesAll(f, cluster) : providesBase(f, cluster)) {
                    chosen = f;
                    emoji = fallback.emoji;
                    break;
                }
            }
        }
        if (chosen == nullptr) {
            chosen = primary;
        }

        Run run;
        run.begin = cluster.begin;
        run.end = cluster.end;
        run.font = chosen;
        // Runs in the text's own font keep an empty script, so shapeAs leaves that font's settings
        // alone.
        if (chosen != primary) {
            run.script = scriptOf(cluster);
            run.rightToLeft = rightToLeft(cluster);
            if (emoji && TTF_FontHeight(chosen) > 0) {
                // Brings the emoji font to the line's height: a primary font 40 pixels high and an
                // emoji font 160 high give a scale of 0.25. The height test above guards the
                // division.
                run.scale = static_cast<double>(TTF_FontHeight(primary)) / TTF_FontHeight(chosen);
            }
        }
        // Characters of no script of their own (spaces, digits) join the run before them.
        if (!runs.empty()) {
            // Neighbouring clusters are merged so that they are shaped together, as joined Arabic
            // letters need. With "ab한글", where the primary font lacks Hangul, four clusters become
            // two runs, bytes 0 to 2 and 2 to 8.
            Run& last = runs.back();
            const bool common = run.font == last.font && run.script.empty();
            if (common || (run.font == last.font && run.script == last.script &&
                           run.rightToLeft == last.rightToLeft)) {
                last.end = run.end;
                continue;
            }
            // A run that so far holds only characters without a script takes script and direction
            // from the first cluster in the same font that has one.
            if (last.script.empty() && last.font == run.font) {
                last.script = run.script;
                last.rightToLeft = run.rightToLeft;
                last.end = run.end;
                continue;
            }
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

// Gives pixels, not content units; measure does the conversion. A piece that SDL_ttf cannot size
// adds nothing.
int TextRenderer::lineWidth(TTF_Font* primary, std::string_view line,
                            const std::vector<Run>& runs) {
    if (runs.empty()) {
        int w = 0;
        int h = 0;
        // SDL_ttf wants a terminated string, which a string_view does not promise.
        const std::string copy(line);
        return TTF_SizeUTF8(primary, copy.c_str(), &w, &h) == 0 ? w : 0;
    }
    int total = 0;
    for (const Run& run : runs) {
        shapeAs(run.font, run.rightToLeft, run.script);
        int w = 0;
        int h = 0;
        const std::string piece(line.substr(run.begin, run.end - run.begin));
        if (TTF_SizeUTF8(run.font, piece.c_str(), &w, &h) == 0) {
            // Rounded run by run, as renderLine rounds each stretched picture, so that the sum
            // matches the places the runs take. A run 33 pixels wide at scale 0.25 counts as 8.
            total += static_cast<int>(std::lround(w * run.scale));
        }
    }
    return total;
}

// The caller owns the returned surface and must free it; null means that nothing could be drawn.
SDL_Surface* TextRenderer::renderLine(TTF_Font* primary, std::string_view line,
                                      const std::vector<Run>& runs) {
    const SDL_Color white{255, 255, 255, 255};
    const std::string text(line);
    if (runs.empty()) {
        return TTF_RenderUTF8_Blended(primary, text.c_str(), white);
    }
    const int width = std::max(1, lineWidth(primary, line, runs));
    const int height = TTF_FontHeight(primary);
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        return nullptr;
    }
    // Transparent white rather than transparent black: blending mixes in the canvas colour at the
    // soft glyph edges. A half-covered white pixel stays 255 over white but would turn grey, about
    // 127, over black.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const int baseline = TTF_FontAscent(primary);
    int x = 0;
    for (const Run& run : runs) {
        shapeAs(run.font, run.rightToLeft, run.script);
        const std::string piece = text.substr(run.begin, run.end - run.begin);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, piece.c_str(), white);
        if (glyphs == nullptr) {
            continue;
        }
        SDL_Surface* placed = glyphs;
        if (run.scale != 1.0) {
            // Colour emoji come in one size; a smooth stretch brings them to the line.
            const int w = std::max(1, static_cast<int>(std::lround(glyphs->w * run.scale)));
            const int h = std::max(1, static_cast<int>(std::lround(glyphs->h * run.scale)));
            // The stretch works between 32-bit surfaces of the same format, so the glyphs are
            // first brought to the format of the target.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_Surface* scaled =
                SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (converted != nullptr && scaled != nullptr &&
                SDL_SoftStretchLinear(converted, nullptr, scaled, nullptr) == 0) {
                // Ownership passes to placed, and clearing scaled keeps the free below from
                // releasing it; SDL_FreeSurface ignores null. If any step fails, placed is still
                // the unscaled glyphs.
                placed = scaled;
                scaled = nullptr;
            }
            SDL_FreeSurface(converted);
            SDL_FreeSurface(scaled);
        }
        // Runs of different fonts share one baseline. With a primary ascent of 30 and a run ascent
        // of 100 at scale 0.25, the run is placed 30 - 25 = 5 pixels down.
        const int ascent = static_cast<int>(std::lround(TTF_FontAscent(run.font) * run.scale));
        SDL_SetSurfaceBlendMode(placed, SDL_BLENDMODE_BLEND);
        SDL_Rect target{x, baseline - ascent, placed->w, placed->h};
        SDL_BlitSurface(placed, nullptr, canvas, &target);
        // The advance comes from the surface because SDL_BlitSurface writes the clipped rectangle
        // back into target.
        x += placed == glyphs ? glyphs->w : placed->w;
        if (placed != glyphs) {
            SDL_FreeSurface(placed);
        }
        SDL_FreeSurface(glyphs);
    }
    return canvas;
}

// SDL_ttf must still be running and the renderer alive at this point, since fonts are closed and
// cached textures may be released here.
TextRenderer::~TextRenderer() {
    pictures_.clear();
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

void TextRenderer::setFontFile(std::string_view fontName, std::filesystem::path file) {
    fontFiles_[std::string(fontName)] = std::move(file);
    // Open fonts can stay, as they are keyed by path rather than by name: the next lookup of this
    // name simply asks for the new path.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->second == nullptr) {
            it = fonts_.erase(it);  // let a font that failed be tried again under its new file
        } else {
            ++it;
        }
    }
}

std::filesystem::path TextRenderer::fontPath(std::string_view fontName) const {
    auto it = fontFiles_.find(fontName);
    const std::filesystem::path file =
        it != fontFiles_.end() ? it->second : std::filesystem::path(fontName);
    return file.is_absolute() ? file : resourceDir_ / file;
}

std::filesystem::path TextRenderer::resolved(const std::filesystem::path& file) const {
    return file.is_absolute() ? file : resourceDir_ / file;
}

TTF_Font* TextRenderer::font(std::string_view fontName, double fontSize) {
    return openFont(fontPath(fontName), pixelSize(fontSize, pixelsPerUnit_));
}

// The cache owns the font, and an opened one stays until the destructor, so the raw pointers held
// in runs remain valid. A failure is stored as null too, so it is logged once for each path and
// size instead of at every measurement.
TTF_Font* TextRenderer::openFont(const std::filesystem::path& path, int pixels) {
    const auto key = std::make_pair(path.string(), pixels);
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
    fonts_.emplace(key, opened);
    return opened;
}

double TextRenderer::measure(std::string_view fontName, double fontSize, std::string_view text) {
    TTF_Font* f = font(fontName, fontSize);
    if (f == nullptr || text.empty()) {
        return 0.0;
    }
    // The fallback fonts must be opened at the same pixel size as the primary font. Dividing by
    // pixelsPerUnit_ then returns to content units: 90 pixels at 1.5 pixels per unit are 60 units.
    const int pixels = pixelSize(fontSize, pixelsPerUnit_);
    return lineWidth(f, text, runsOf(f, pixels, text)) / pixelsPerUnit_;
}

double TextRenderer::lineHeight(std::string_view fontName, double fontSize) {
    TTF_Font* f = font(fontName, fontSize);
    // Taken from the text's own font alone, so lines with fallback characters keep the same
    // spacing.
    return f == nullptr ? 0.0 : TTF_FontLineSkip(f) / pixelsPerUnit_;
}

TextLayout TextRenderer::layout(const TextOptions& options) {
    TextLayout result;
    const std::string& fontName = options.font;
    const double size = options.fontSize;
    LineBreaker breaker(
        [this, &fontName, size](std::string_view run) { return measure(fontName, size, run); });
    result.lines = breaker.breakLines(options.text, options.width);
    if (result.lines.empty()) {
        // An empty text still gets one empty line, and so the height of one line.
        result.lines.emplace_back();
    }
    double widest = 0.0;
    for (const std::string& line : result.lines) {
        widest = std::max(widest, measure(fontName, size, line));
    }
    // A positive width fixes the box whatever the lines measure; otherwise the widest line sets
    // it. Lines of 30 and 45 units give 45 with width 0, and 200 with width 200.
    result.width = options.width > 0.0 ? options.width : widest;
    result.height = lineHeight(fontName, size) * static_cast<double>(result.lines.size());
    return result;
}

// The layout must come from the same options, since the cache key is built from the options alone.
// A missing font, renderer or box gives null before the cache is consulted.
std::shared_ptr<Texture> TextRenderer::render(const TextOptions& options,
                                              const TextLayout& layout) {
    TTF_Font* f = font(options.font, options.fontSize);
    if (f == nullptr || renderer_ == nullptr || layout.width <= 0.0 || layout.height <= 0.0) {
        return nullptr;
    }
    std::string key;
    key.reserve(options.text.size() + options.font.size() + 48);
    key += options.font;
    // The separator keeps neighbouring fields apart: without it, size 1 with width 23 and size 12
    // with width 3 would read the same. The text comes last, so whatever it contains cannot shift
    // another field.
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
    // Rounded up so that a fraction of a pixel does not cut the last column: 100.2 becomes 101.
    int boxWidth = static_cast<int>(std::ceil(layout.width * pixelsPerUnit_));
    const int boxHeight = skip * static_cast<int>(layout.lines.size());
    boxWidth = std::max(boxWidth, 1);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, boxWidth, std::max(boxHeight, 1), 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        logError("text picture not made: ", SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const int pixels = pixelSize(options.fontSize, pixelsPerUnit_);
    int top = 0;
    for (const std::string& line : layout.lines) {
        if (!line.empty()) {
            if (SDL_Surface* glyphs = renderLine(f, line, runsOf(f, pixels, line))) {
                int x = 0;
                if (options.align == TextAlign::Center) {
                    // In a box of 200 pixels, a line of 80 starts at 60 when centred and at 120
                    // when aligned right. A line wider than the box gets a negative start and is
                    // clipped.
                    x = (boxWidth - glyphs->w) / 2;
                } else if (options.align == TextAlign::Right) {
                    x = boxWidth - glyphs->w;
                }
                // Copies colour and alpha unchanged, so the soft edges from renderLine are not
                // blended a second time.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect target{x, top, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, canvas, &target);
                SDL_FreeSurface(glyphs);
            }
        }
        // Advances for empty and failed lines too, so the lines after them keep their places.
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
    // A null texture is stored as well, so a failed picture is not attempted at every call;
    // purgeUnused drops it and thereby allows another try.
    pictures_.emplace(std::move(key), texture);
    return texture;
}

void TextRenderer::purgeUnused() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A count of 1 means that the cache holds the last reference.
        if (!it->second || it->second.use_count() == 1) {
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace maros

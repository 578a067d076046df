#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace maros {

class Texture;
struct TextOptions;

// A font consulted for characters that a text's own font lacks. An emoji font is preferred for
// characters drawn as emoji (a selector U+FE0F, a skin tone, a joined sequence, emoji by
// default) and its glyphs are scaled to the text's line height (colour emoji fonts come in one
// fixed size).
struct FallbackFont {
    std::filesystem::path file;  // relative to the resources, or absolute
    bool emoji = false;
};

// The laid-out form of a text: its lines and its box in content units.
struct TextLayout {
    std::vector<std::string> lines;
    double width = 0.0;
    double height = 0.0;
};

// Fonts, line layout and rendered text pictures. Glyphs are rasterised at the screen's pixel
// size (content size x pixelsPerUnit) so that texts are sharp; metrics are given back in
// content units. Rendered pictures are white and cached by content, font, size, width and
// alignment; the colour is applied as a tint when drawing, which gives the same pixels as
// rendering in that colour.
class TextRenderer {
  public:
    TextRenderer(SDL_Renderer* renderer, std::filesystem::path resourceDir, double pixelsPerUnit);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Maps a font name to a file; by default systemFont is "fonts/BIZUDPGothic-Regular.ttf",
    // systemFontBold "fonts/BIZUDPGothic-Bold.ttf" (both under the resources), and any other
    // name is a path under the resources. An absolute path is used as it is.
    void setFontFile(std::string_view fontName, std::filesystem::path file);

    // Fonts consulted in order for each user-perceived character that the text's font lacks;
    // the first that has it draws it (shaped for its script, right to left for Hebrew and
    // Arabic), so no character falls back to an empty box while some font has it. By default
    // the list in the resources' fonts/fallback/fallback.txt (one file name a line, "emoji"
    // after an emoji font's name); none when that file is absent.
    void setFallbackFonts(std::vector<FallbackFont> fonts);
    const std::vector<FallbackFont>& fallbackFonts() const { return fallbacks_; }
    // The fonts a fallback.txt lists, as paths beside it; none when it cannot be read.
    static std::vector<FallbackFont> readFallbackList(const std::filesystem::path& listFile);

    TextLayout layout(const TextOptions& options);
    std::shared_ptr<Texture> render(const TextOptions& options, const TextLayout& layout);

    // Width of a UTF-8 text on one line, in content units; 0 when the font is missing.
    double measure(std::string_view fontName, double fontSize, std::string_view text);
    double lineHeight(std::string_view fontName, double fontSize);

    // Drops cached pictures and fonts that no text uses.
    void purgeUnused();
    std::size_t cachedPictures() const { return pictures_.size(); }

  private:
    // A stretch of one line drawn with one font.
    struct Run {
        std::size_t begin = 0;  // byte offsets into the line
        std::size_t end = 0;
        TTF_Font* font = nullptr;
        double scale = 1.0;  // emoji fonts: line height over the font's own height
        bool rightToLeft = false;
        std::string script;  // ISO 15924 code for shaping; empty for the text's own font
    };

    TTF_Font* font(std::string_view fontName, double fontSize);
    TTF_Font* openFont(const std::filesystem::path& path, int pixels);
    std::filesystem::path fontPath(std::string_view fontName) const;
    std::filesystem::path resolved(const std::filesystem::path& file) const;
    // The runs of a line, or none when the text's font has every character (the usual case,
    // drawn and measured in one piece).
    std::vector<Run> runsOf(TTF_Font* primary, int pixels, std::string_view line);
    // Width in pixels of the line, drawn in runs or whole.
    int lineWidth(TTF_Font* primary, std::string_view line, const std::vector<Run>& runs);
    SDL_Surface* renderLine(TTF_Font* primary, std::string_view line, const std::vector<Run>& runs);

    SDL_Renderer* renderer_;
    std::filesystem::path resourceDir_;
    double pixelsPerUnit_;
    std::map<std::string, std::filesystem::path, std::less<>> fontFiles_;
    std::vector<FallbackFont> fallbacks_;
    // Keyed by path and pixel size; null remembers a font that failed to open.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures_;
};

}  // namespace maros

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace maros {

class Texture;
struct TextOptions;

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

    TextLayout layout(const TextOptions& options);
    std::shared_ptr<Texture> render(const TextOptions& options, const TextLayout& layout);

    // Width of a UTF-8 text on one line, in content units; 0 when the font is missing.
    double measure(std::string_view fontName, double fontSize, std::string_view text);
    double lineHeight(std::string_view fontName, double fontSize);

    // Drops cached pictures and fonts that no text uses.
    void purgeUnused();
    std::size_t cachedPictures() const { return pictures_.size(); }

  private:
    TTF_Font* font(std::string_view fontName, double fontSize);
    std::filesystem::path fontPath(std::string_view fontName) const;

    SDL_Renderer* renderer_;
    std::filesystem::path resourceDir_;
    double pixelsPerUnit_;
    std::map<std::string, std::filesystem::path, std::less<>> fontFiles_;
    // Keyed by path and pixel size; null remembers a font that failed to open.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures_;
};

}  // namespace maros

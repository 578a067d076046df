#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace maros {

class Texture;
class TextRenderer;

enum class TextAlign { Left, Center, Right };

// What a text shows. Font names: Text::systemFont, Text::systemFontBold, or a font file by
// resource path ("Jiyucho.ttf"). Sizes and widths are content units.
struct TextOptions {
    std::string text;
    std::string font = "systemFont";
    double fontSize = 24.0;
    // 0: no wrapping (lines break only at '\n'); otherwise lines wrap to fit this width and
    // the box is exactly this wide.
    double width = 0.0;
    TextAlign align = TextAlign::Left;
};

// A text in one font, size and colour (the fill). Lines are laid out at once, so width() and
// height() are known right after creation; the picture is rendered when first drawn and
// shared with every text of the same content, font, size, width and alignment.
// A font that cannot be opened is logged with its path; the text then has no lines beyond
// its size and draws as nothing.
class Text : public DisplayObject {
  public:
    static constexpr std::string_view systemFont = "systemFont";
    static constexpr std::string_view systemFontBold = "systemFontBold";

    Text(TextRenderer& renderer, TextOptions options);
    ~Text() override;

    const std::string& text() const { return options_.text; }
    void setText(std::string text);
    const std::string& font() const { return options_.font; }
    double fontSize() const { return options_.fontSize; }
    void setFontSize(double size);
    double wrapWidth() const { return options_.width; }
    TextAlign align() const { return options_.align; }
    void setAlign(TextAlign align);
    const TextOptions& options() const { return options_; }

    // The laid-out lines (after wrapping), top to bottom.
    const std::vector<std::string>& lines() const { return lines_; }

    double width() const override { return width_; }
    double height() const override { return height_; }

    // The rendered picture (white glyphs, tinted by the fill when drawn); null when empty or
    // when the font is missing.
    const std::shared_ptr<Texture>& texture();

  private:
    void layout();

    TextRenderer* renderer_;
    TextOptions options_;
    std::vector<std::string> lines_;
    double width_ = 0.0;
    double height_ = 0.0;
    std::shared_ptr<Texture> texture_;
    bool textureValid_ = false;
};

}  // namespace maros

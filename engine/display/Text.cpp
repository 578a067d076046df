/*
 * Holds a text's options and keeps its lines, size and picture in step with them. Changes to
 * content or size lay out again at once, while the picture waits until texture() is called.
 */
#include "engine/display/Text.h"

#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"

namespace maros {

Text::Text(TextRenderer& renderer, TextOptions options)
    : DisplayObject(DisplayKind::Text), renderer_(&renderer), options_(std::move(options)) {
    layout();
}

Text::~Text() = default;

void Text::setText(std::string text) {
    if (text != options_.text) {
        options_.text = std::move(text);
        layout();
    }
}

void Text::setFontSize(double size) {
    if (size != options_.fontSize) {
        options_.fontSize = size;
        layout();
    }
}

// Alignment moves lines only inside the box, so the layout stays and just the picture is dropped.
void Text::setAlign(TextAlign align) {
    if (align != options_.align) {
        options_.align = align;
        textureValid_ = false;
        texture_.reset();
    }
}

void Text::layout() {
    TextLayout laid = renderer_->layout(options_);
    lines_ = std::move(laid.lines);
    width_ = laid.width;
    height_ = laid.height;
    textureValid_ = false;
    texture_.reset();
}

// The flag is separate from the pointer so that a null result is remembered, not rendered again at
// each call.
const std::shared_ptr<Texture>& Text::texture() {
    if (!textureValid_) {
        TextLayout laid{lines_, width_, height_};
        texture_ = renderer_->render(options_, laid);
        textureValid_ = true;
    }
    return texture_;
}

}  // namespace maros

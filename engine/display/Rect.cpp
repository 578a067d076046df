/*
 * Stores a rectangle's size, which its width() and height() report back unchanged.
 */
#include "engine/display/Rect.h"

namespace maros {

Rect::Rect(double width, double height)
    : DisplayObject(DisplayKind::Rect), width_(width), height_(height) {}

Rect::~Rect() = default;

void Rect::setSize(double width, double height) {
    width_ = width;
    height_ = height;
}

}  // namespace maros

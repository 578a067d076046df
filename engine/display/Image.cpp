/*
 * Holds a picture's texture, path and size, and routes tweened property names to the corner
 * offsets before the base class.
 */
#include "engine/display/Image.h"

#include "engine/display/Texture.h"

namespace maros {

Image::Image(std::shared_ptr<Texture> texture, std::string path, double width, double height)
    : DisplayObject(DisplayKind::Image),
      texture_(std::move(texture)),
      path_(std::move(path)),
      width_(width),
      height_(height) {}

Image::~Image() = default;

bool Image::getTweenValue(std::string_view name, double& value) const {
    // The cast is needed because field() is non-const; the value is only read through it.
    if (const double* corner = const_cast<QuadCorners&>(corners).field(name)) {
        value = *corner;
        return true;
    }
    return DisplayObject::getTweenValue(name, value);
}

void Image::setTweenValue(std::string_view name, double value) {
    // Corner names are tried first; other names fall through to DisplayObject.
    if (double* corner = corners.field(name)) {
        *corner = value;
        return;
    }
    DisplayObject::setTweenValue(name, value);
}

void Image::setSize(double width, double height) {
    width_ = width;
    height_ = height;
}

}  // namespace maros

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

void Image::setSize(double width, double height) {
    width_ = width;
    height_ = height;
}

}  // namespace maros

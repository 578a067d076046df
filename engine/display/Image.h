#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/QuadCorners.h"

namespace maros {

class Texture;

// A picture by resource path, stretched to width x height content units. Without a given
// size it takes the picture's own size in pixels as units. A missing picture keeps its size
// (0 x 0 when none was given) and draws as nothing.
class Image : public DisplayObject {
  public:
    Image(std::shared_ptr<Texture> texture, std::string path, double width, double height);
    ~Image() override;

    const std::string& path() const { return path_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double width, double height);

    // Four-corner distortion; also tweenable as "x1" .. "y4".
    QuadCorners corners;

    bool getTweenValue(std::string_view name, double& value) const override;
    void setTweenValue(std::string_view name, double value) override;

  protected:
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    void setWidth(double value) override { width_ = value; }
    void setHeight(double value) override { height_ = value; }

  private:
    std::shared_ptr<Texture> texture_;
    std::string path_;
    double width_;
    double height_;
};

}  // namespace maros

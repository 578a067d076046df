#pragma once

#include "engine/display/DisplayObject.h"

namespace maros {

// A filled rectangle of width x height content units in the fill colour.
class Rect : public DisplayObject {
  public:
    Rect(double width, double height);
    ~Rect() override;

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double width, double height);

  protected:
    void setWidth(double value) override { width_ = value; }
    void setHeight(double value) override { height_ = value; }

  private:
    double width_;
    double height_;
};

}  // namespace maros

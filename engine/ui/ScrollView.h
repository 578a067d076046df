#pragma once

#include <deque>
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Rect;
struct TouchEvent;

// Where a scroll view lies, in its parent's units, and how much room it leaves below its
// content.
struct ScrollViewOptions {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double bottomPadding = 0.0;
};

// A vertical scroll view: a window of width x height onto content() that the finger drags up
// and down. Its (x, y) is the point (anchorX, anchorY) of the window, like a rectangle's; the
// content's origin is the window's top-left corner when scrolled to the top. The content is
// cut at the window's edges for drawing and for touches.
//
// Scrolling: a touch that no child takes drags the content; a child hands over a touch it
// started with takeFocus(). Released, the content glides on with the finger's speed and slows
// down; dragged past either end it follows the finger at half speed, and it springs back to
// the end when let go, as on phones. The scrollable height is the bottom of the content plus
// bottomPadding, measured anew every frame.
class ScrollView : public Group {
  public:
    static Handle<ScrollView> create(Engine& engine, Group* parent,
                                     const ScrollViewOptions& options);

    ScrollView(Engine& engine, const ScrollViewOptions& options);
    ~ScrollView() override;

    Group& content() { return *content_; }

    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }
    // Resizes the window around its anchor point.
    void setViewSize(double width, double height);
    double bottomPadding() const { return bottomPadding_; }
    void setBottomPadding(double padding) { bottomPadding_ = padding; }

    // How far the content is scrolled up, in units: 0 at the top, maxScroll() at the bottom;
    // briefly outside that range while the content bounces back.
    double scrollY() const { return scroll_; }
    double maxScroll() const;
    // Scrolls to y (clamped to 0 .. maxScroll()) over ms, easing out; at once for ms <= 0.
    // Stops any glide or bounce.
    void scrollTo(double y, double ms = 0.0);

    // Takes over a touch in progress: from now on its events come here and drag the content
    // from where the finger is. The object that had the touch's focus gets it cancelled.
    void takeFocus(const TouchEvent& event);
    bool dragging() const { return touchId_ >= 0; }
    // Gliding, bouncing or animating.
    bool moving() const;
    // Speed of the glide in units per second (positive: content moving up).
    double velocity() const { return velocity_; }

    double width() const override { return width_; }
    double height() const override { return height_; }
    Bounds localBounds() const override;
    bool hitTest(double cx, double cy) const override;

    // Once per frame (the scroll view's own frame listener calls it).
    void advance(double ms);

  protected:
    // "width" and "height" tween the window's size.
    void setWidth(double value) override { setViewSize(value, height_); }
    void setHeight(double value) override { setViewSize(width_, value); }

  private:
    bool onTouch(const TouchEvent& event);
    void beginDrag(const TouchEvent& event);
    void dragTo(double y);
    void release();
    void layout();

    Engine& engine_;
    double width_;
    double height_;
    double bottomPadding_;
    std::shared_ptr<Rect> background_;
    std::shared_ptr<Group> content_;

    double scroll_ = 0.0;
    double velocity_ = 0.0;  // units per second
    std::int64_t touchId_ = -1;
    double lastY_ = 0.0;
    struct Sample {
        double timeMs;
        double scroll;
    };
    std::deque<Sample> samples_;
    bool animating_ = false;
    double animFrom_ = 0.0;
    double animTo_ = 0.0;
    double animElapsed_ = 0.0;
    double animDuration_ = 0.0;
};

}  // namespace maros

/*
 * Shows a column of content through a fixed, clipped window and scrolls it vertically. Touches
 * drag the content and leave a speed on release; a per-frame listener then carries on the movement
 * as a timed scroll, a spring back from past an end, or a decaying glide. All of these change one
 * scroll offset, 0 at the top and growing downwards, and layout() turns it into the content's
 * position, so it has to follow each change of offset or size.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Rect.h"
#include "engine/display/TouchRouter.h"
#include "engine/timer/FrameListeners.h"

namespace maros {

namespace {

// Glide: the speed falls to 0.998 of itself every millisecond (about 3 % a frame).
constexpr double kDecayPerMs = 0.998;
// Below this speed (units per second) a glide stops.
constexpr double kStopSpeed = 12.0;
// Spring of the bounce back, critically damped (radians per second).
constexpr double kSpring = 15.0;
// Past an end the content follows the finger at this share of its movement.
constexpr double kResistance = 0.5;
// The finger's speed is taken over its last 100 ms.
constexpr double kSampleMs = 100.0;

}  // namespace

Handle<ScrollView> ScrollView::create(Engine& engine, Group* parent,
                                      const ScrollViewOptions& options) {
    auto view = std::make_shared<ScrollView>(engine, options);
    (parent != nullptr ? *parent : engine.overlay()).insert(view);
    view->insert(view->background_);
    view->insert(view->content_);
    view->layout();
    // The listener holds the view weakly, so being registered for frames does not keep it alive.
    std::weak_ptr<ScrollView> weak = view;
    // The callback needs its own handle to remove itself, but add() returns it only after the
    // callback is built. Both share this slot, filled in once add() is done.
    auto handle = std::make_shared<FrameListenerHandle>();
    FrameListeners* listeners = &engine.frameListeners();
    *handle = listeners->add([weak, handle, listeners](const FrameEvent& frame) {
        std::shared_ptr<ScrollView> self = weak.lock();
        if (!self || self->isRemoved()) {
            // Removing from inside the callback only marks the entry, so the captures last until
            // the pass is over.
            listeners->remove(*handle);
            return;
        }
        self->advance(frame.delta);
    });
    Handle<ScrollView> result(view);
    view->setTouchListener([result](const TouchEvent& event) {
        ScrollView* self = result.get();
        return self != nullptr && self->onTouch(event);
    });
    return result;
}

ScrollView::ScrollView(Engine& engine, const ScrollViewOptions& options)
    : engine_(engine),
      width_(std::max(options.width, 0.0)),
      height_(std::max(options.height, 0.0)),
      bottomPadding_(options.bottomPadding),
      background_(std::make_shared<Rect>(width_, height_)),
      content_(std::make_shared<Group>()) {
    // Places x and y at the middle of the requested box: left 10 and width 100 give x 60.
    x = options.left + width_ / 2.0;
    y = options.top + height_ / 2.0;
    // Invisible, but it takes the touches that fall between the content's objects.
    background_->alpha = 0.0;
    background_->isHitTestable = true;
    background_->name = "scrollBackground";
    content_->name = "scrollContent";
}

ScrollView::~ScrollView() = default;

Bounds ScrollView::localBounds() const {
    Bounds box;
    box.add(-anchorX * width_, -anchorY * height_);
    box.add((1.0 - anchorX) * width_, (1.0 - anchorY) * height_);
    return box;
}

bool ScrollView::hitTest(double cx, double cy) const {
    return DisplayObject::hitTest(cx, cy);
}

void ScrollView::setViewSize(double width, double height) {
    width_ = std::max(width, 0.0);
    height_ = std::max(height, 0.0);
    layout();
}

// Measured afresh at each call, so content added or resized later counts at once. Content reaching
// down to 900 with padding 20 in a view 400 high can scroll by 520; content that fits gives 0.
double ScrollView::maxScroll() const {
    const Bounds box = content_->childrenBounds();
    const double bottom = box.empty() ? 0.0 : std::max(box.yMax, 0.0);
    return std::max(0.0, bottom + bottomPadding_ - height_);
}

void ScrollView::layout() {
    const Bounds box = localBounds();
    clip = box;
    background_->x = (box.xMin + box.xMax) / 2.0;
    background_->y = (box.yMin + box.yMax) / 2.0;
    background_->setSize(width_, height_);
    content_->x = box.xMin;
    content_->y = box.yMin - scroll_;
}

// An offset past an end counts as moving even at speed 0, since the spring still has to bring it
// back.
bool ScrollView::moving() const {
    return animating_ || velocity_ != 0.0 || scroll_ < 0.0 || scroll_ > maxScroll();
}

// The target is limited to the range as it is now. Any glide is dropped; with a positive ms,
// advance() does the moving.
void ScrollView::scrollTo(double target, double ms) {
    target = std::clamp(target, 0.0, maxScroll());
    velocity_ = 0.0;
    if (ms <= 0.0) {
        animating_ = false;
        scroll_ = target;
        layout();
        return;
    }
    animating_ = true;
    animFrom_ = scroll_;
    animTo_ = target;
    animElapsed_ = 0.0;
    animDuration_ = ms;
}

void ScrollView::takeFocus(const TouchEvent& event) {
    TouchRouter& router = engine_.touch();
    DisplayObject* previous = router.focus(event.id);
    if (previous != nullptr && previous != this) {
        TouchEvent cancelled = event;
        cancelled.phase = TouchPhase::Cancelled;
        // Focus is released before the cancelled event goes out and taken only afterwards, so
        // whatever the previous holder does with the focus while handling it cannot undo the
        // takeover.
        router.setFocus(nullptr, event.id);
        previous->dispatchTouch(cancelled);
    }
    router.setFocus(this, event.id);
    beginDrag(event);
}

bool ScrollView::onTouch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            engine_.touch().setFocus(this, event.id);
            beginDrag(event);
            break;
        case TouchPhase::Moved:
            // Movement of other fingers is ignored while one drags.
            if (event.id == touchId_) {
                dragTo(event.y);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (event.id == touchId_) {
                // The last position is applied first, so that it counts in the release speed.
                dragTo(event.y);
                release();
            }
            break;
    }
    return true;
}

void ScrollView::beginDrag(const TouchEvent& event) {
    touchId_ = event.id;
    // The finger's units may differ from the content's when the view is scaled.
    lastY_ = contentToLocal(event.x, event.y).y;
    velocity_ = 0.0;
    animating_ = false;
    samples_.clear();
    // The starting offset is the first sample, so a single move is enough to measure a speed.
    samples_.push_back({engine_.timeMs(), scroll_});
}

void ScrollView::dragTo(double contentY) {
    // Only the vertical movement counts, in the view's own units.
    const double localY = contentToLocal(0.0, contentY).y;
    const double dy = localY - lastY_;
    lastY_ = localY;
    if (dy == 0.0) {
        return;
    }
    const double max = maxScroll();
    double next = scroll_ - dy;
    // Example: at offset 10, a finger moving down 30 asks for -20; the 10 up to the end count in
    // full, the 20 beyond it by half, giving -10.
    if (scroll_ >= 0.0 && scroll_ <= max) {
        // The part of the movement that goes past an end counts at the resistance.
        const double inside = std::clamp(next, 0.0, max);
        next = inside + (next - inside) * kResistance;
    } else {
        next = scroll_ - dy * kResistance;
    }
    scroll_ = next;
    const double now = engine_.timeMs();
    samples_.push_back({now, scroll_});
    while (samples_.size() > 2 && now - samples_.front().timeMs > kSampleMs) {
        samples_.pop_front();
    }
    layout();
}

// Turns the recent samples into a glide speed: 30 units over 60 ms give 500 per second. A finger
// that rested longer than the sample window before lifting leaves fewer than two samples, so
// nothing glides.
void ScrollView::release() {
    touchId_ = -1;
    const double now = engine_.timeMs();
    while (!samples_.empty() && now - samples_.front().timeMs > kSampleMs) {
        samples_.pop_front();
    }
    velocity_ = 0.0;
    if (samples_.size() >= 2) {
        const Sample& first = samples_.front();
        const Sample& last = samples_.back();
        const double dt = last.timeMs - first.timeMs;
        if (dt > 0.0) {
            velocity_ = (last.scroll - first.scroll) / dt * 1000.0;
        }
    }
    samples_.clear();
}

// One frame of movement. A timed scroll goes first, then the spring, then the glide, so only one
// of them changes the offset in a frame.
void ScrollView::advance(double ms) {
    if (dragging() || ms <= 0.0) {
        layout();
        return;
    }
    const double dt = ms / 1000.0;
    const double max = maxScroll();
    if (animating_) {
        animElapsed_ += ms;
        const double t = std::min(animElapsed_ / animDuration_, 1.0);
        // Cubic ease-out: half way through the time, 1 - 0.125 = 0.875 of the distance is covered.
        const double eased = 1.0 - std::pow(1.0 - t, 3.0);
        scroll_ = t >= 1.0 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * eased;
        animating_ = t < 1.0;
    } else if (scroll_ < 0.0 || scroll_ > max) {
        // Past an end: a critically damped spring pulls the content back to it.
        const double end = scroll_ < 0.0 ? 0.0 : max;
        const double over = scroll_ - end;
        // Speed is updated before position, and the position uses the new speed. From rest 10 past
        // the end, a 16 ms frame gives speed -36 and moves the content back by 0.576.
        velocity_ += (-kSpring * kSpring * over - 2.0 * kSpring * velocity_) * dt;
        scroll_ += velocity_ * dt;
        // Reaching or crossing the end stops the spring there, so the bounce does not swing into
        // the content.
        const bool crossed = (over > 0.0) != (scroll_ - end > 0.0);
        if (crossed || (std::abs(scroll_ - end) < 0.5 && std::abs(velocity_) < 30.0)) {
            scroll_ = end;
            velocity_ = 0.0;
        }
    } else if (velocity_ != 0.0) {
        // A glide may run past an end; the spring takes over on the next frame with the speed that
        // is left.
        scroll_ += velocity_ * dt;
        // Raising to the power of ms makes the speed lost depend on elapsed time, not on the
        // number of frames.
        velocity_ *= std::pow(kDecayPerMs, ms);
        if (std::abs(velocity_) < kStopSpeed) {
            velocity_ = 0.0;
        }
    }
    layout();
}

}  // namespace maros

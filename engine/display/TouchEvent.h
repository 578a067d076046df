#pragma once

#include <cstdint>

namespace maros {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One touch event in content coordinates (units of the 1563 x 2048 content area). The mouse is
// touch 0; fingers get their own ids. xStart/yStart are where the touch began.
struct TouchEvent {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    double x = 0.0;
    double y = 0.0;
    double xStart = 0.0;
    double yStart = 0.0;
    // The object whose listener is being called; null for screen-wide listeners.
    DisplayObject* target = nullptr;
};

const char* touchPhaseName(TouchPhase phase);

}  // namespace maros

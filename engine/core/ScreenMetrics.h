#pragma once

#include "engine/display/Geometry.h"

namespace maros {

struct DeviceProfile;

// How the content area lies on the screen under "zoomEven": one uniform factor, the larger of
// the two axis ratios, so the content covers the screen and the overflow is cut off evenly at
// both edges. All values but the pixel sizes are content units.
struct ScreenMetrics {
    static constexpr double contentWidth = 1563.0;
    static constexpr double contentHeight = 2048.0;

    int pixelWidth = 0;
    int pixelHeight = 0;
    double scale = 1.0;  // pixels per content unit
    // The content coordinates of the screen's top-left corner (>= 0 when content is cut).
    double screenOriginX = 0.0;
    double screenOriginY = 0.0;
    // The part of the content area that is on screen.
    double visibleWidth = contentWidth;
    double visibleHeight = contentHeight;
    double topInset = 0.0;
    double leftInset = 0.0;
    double bottomInset = 0.0;
    double rightInset = 0.0;

    static ScreenMetrics zoomEven(const DeviceProfile& device);

    // Screen pixels <- content units.
    Affine contentToPixels() const;
    Point pixelsToContent(double px, double py) const;
};

}  // namespace maros

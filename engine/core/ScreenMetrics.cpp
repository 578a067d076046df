/*
 * Works out how the fixed content area covers a device's screen, and converts points between
 * content units and pixels with the resulting scale and origin.
 */
#include "engine/core/ScreenMetrics.h"

#include <algorithm>

#include "engine/core/DeviceProfile.h"

namespace maros {

ScreenMetrics ScreenMetrics::zoomEven(const DeviceProfile& device) {
    ScreenMetrics m;
    m.pixelWidth = device.pixelWidth;
    m.pixelHeight = device.pixelHeight;
    // The defaults keep scale at 1, so the divisions below and in pixelsToContent never meet a
    // zero scale.
    if (device.pixelWidth <= 0 || device.pixelHeight <= 0) {
        return m;
    }
    // For 1536 x 2048 pixels the ratios are about 0.983 and 1, so scale is 1, visibleWidth 1536
    // and screenOriginX (1563 - 1536) / 2 = 13.5.
    m.scale = std::max(device.pixelWidth / contentWidth, device.pixelHeight / contentHeight);
    m.visibleWidth = device.pixelWidth / m.scale;
    m.visibleHeight = device.pixelHeight / m.scale;
    m.screenOriginX = (contentWidth - m.visibleWidth) / 2.0;
    m.screenOriginY = (contentHeight - m.visibleHeight) / 2.0;
    const double unitsPerPoint = device.pixelsPerPoint / m.scale;
    m.topInset = device.topInset * unitsPerPoint;
    m.leftInset = device.leftInset * unitsPerPoint;
    m.bottomInset = device.bottomInset * unitsPerPoint;
    m.rightInset = device.rightInset * unitsPerPoint;
    return m;
}

Affine ScreenMetrics::contentToPixels() const {
    return {scale, 0.0, 0.0, scale, -screenOriginX * scale, -screenOriginY * scale};
}

Point ScreenMetrics::pixelsToContent(double px, double py) const {
    return {px / scale + screenOriginX, py / scale + screenOriginY};
}

}  // namespace maros

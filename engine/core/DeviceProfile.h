#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maros {

// The screen of a device: its size in pixels, how many pixels make one point, and the
// safe-area insets in points (what the platform reports for a notch and a home bar).
struct DeviceProfile {
    std::string name;
    int pixelWidth = 0;
    int pixelHeight = 0;
    double pixelsPerPoint = 1.0;
    double topInset = 0.0;
    double leftInset = 0.0;
    double bottomInset = 0.0;
    double rightInset = 0.0;

    // "tablet" 1536 x 2048, "phone" 1080 x 1920, "tallphone" 1170 x 2532 (insets 47 top,
    // 34 bottom, 3 px a point).
    static const std::vector<DeviceProfile>& known();
    static std::optional<DeviceProfile> find(std::string_view name);
};

}  // namespace maros

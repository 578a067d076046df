/*
 * Checks, per device profile, how the 1563 x 2048 content is laid over the screen: scale, visible
 * part, insets, and the conversions between content units and pixels. The expected numbers stand
 * in a table that feeds one parameterised test.
 */
#include <gtest/gtest.h>

#include "engine/core/DeviceProfile.h"
#include "engine/core/ScreenMetrics.h"

namespace maros {
namespace {

// Apart from scale and safeRatio, the numbers are in content units, not pixels.
struct ProfileCase {
    const char* device;
    double scale;
    double originX, originY;
    double visibleWidth, visibleHeight;
    double topInset, bottomInset;
    // safe-area height / width, as start-up derives screenRatio from these metrics
    double safeRatio;
};

class ZoomEvenMetrics : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ZoomEvenMetrics, CoverTheScreenWithOneFactor) {
    const ProfileCase& c = GetParam();
    const auto device = DeviceProfile::find(c.device);
    ASSERT_TRUE(device.has_value());
    // One factor serves both directions, large enough to cover the screen, and the excess width is
    // cut evenly. For the phone, 1920 / 2048 = 0.9375; its 1080 pixels then show 1080 / 0.9375 =
    // 1152 units, leaving (1563 - 1152) / 2 = 205.5 hidden on each side.
    const ScreenMetrics m = ScreenMetrics::zoomEven(*device);
    EXPECT_NEAR(m.scale, c.scale, 1e-6);
    EXPECT_NEAR(m.screenOriginX, c.originX, 1e-3);
    EXPECT_NEAR(m.screenOriginY, c.originY, 1e-3);
    EXPECT_NEAR(m.visibleWidth, c.visibleWidth, 1e-3);
    EXPECT_NEAR(m.visibleHeight, c.visibleHeight, 1e-3);
    EXPECT_NEAR(m.topInset, c.topInset, 1e-3);
    EXPECT_NEAR(m.bottomInset, c.bottomInset, 1e-3);
    EXPECT_DOUBLE_EQ(m.leftInset, 0.0);
    EXPECT_DOUBLE_EQ(m.rightInset, 0.0);
    const double safeWidth = m.visibleWidth - m.leftInset - m.rightInset;
    const double safeHeight = m.visibleHeight - m.topInset - m.bottomInset;
    // A ratio does not change with the scale, so the table can give it in pixels: for the tall
    // phone (2532 - 243) / 1170, where 243 is 141 + 102 pixels of inset.
    EXPECT_NEAR(safeHeight / safeWidth, c.safeRatio, 1e-4);

    // The visible part maps exactly onto the screen's pixels.
    const Affine toPixels = m.contentToPixels();
    const Point topLeft = toPixels.apply(m.screenOriginX, m.screenOriginY);
    const Point bottomRight =
        toPixels.apply(m.screenOriginX + m.visibleWidth, m.screenOriginY + m.visibleHeight);
    EXPECT_NEAR(topLeft.x, 0.0, 1e-6);
    EXPECT_NEAR(topLeft.y, 0.0, 1e-6);
    EXPECT_NEAR(bottomRight.x, device->pixelWidth, 1e-6);
    EXPECT_NEAR(bottomRight.y, device->pixelHeight, 1e-6);
    // The cut is the same on both sides, so the centre of the screen is the centre of the content.
    const Point back = m.pixelsToContent(device->pixelWidth / 2.0, device->pixelHeight / 2.0);
    EXPECT_NEAR(back.x, ScreenMetrics::contentWidth / 2.0, 1e-6);
    EXPECT_NEAR(back.y, ScreenMetrics::contentHeight / 2.0, 1e-6);
}

// The device name becomes the end of the test's name, where googletest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ZoomEvenMetrics,
    ::testing::Values(
        // 1536 wide is narrower than the content: 13.5 units are cut on each side.
        ProfileCase{"tablet", 1.0, 13.5, 0.0, 1536.0, 2048.0, 0.0, 0.0, 2048.0 / 1536.0},
        ProfileCase{"phone", 0.9375, 205.5, 0.0, 1152.0, 2048.0, 0.0, 0.0, 2048.0 / 1152.0},
        // 47 and 34 points at 3 px a point, over 2532/2048 px a unit.
        ProfileCase{"tallphone", 2532.0 / 2048.0, (1563.0 - 1170.0 * 2048.0 / 2532.0) / 2.0, 0.0,
                    1170.0 * 2048.0 / 2532.0, 2048.0, 141.0 * 2048.0 / 2532.0,
                    102.0 * 2048.0 / 2532.0, (2532.0 - 243.0) / 1170.0}),
    [](const auto& info) { return std::string(info.param.device); });

TEST(DeviceProfile, UnknownNameIsAbsent) {
    EXPECT_FALSE(DeviceProfile::find("desktop").has_value());
    EXPECT_FALSE(DeviceProfile::find("").has_value());
}

}  // namespace
}  // namespace maros

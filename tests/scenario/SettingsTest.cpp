/*
 * Checks the sound settings first as plain arithmetic between knob position, value from 0 to 100
 * and level icon, then by touch, following a drag through to sounds.json, the audio volumes and
 * the icon shown. `slider` goes with `genvol` and the master volume, `slider2` with `musvol` and
 * the volume of channel 1. Stored values are whole percentages, which the audio receives as
 * fractions. A test that needs stored volumes has to write the document before the app starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/scene/SceneManager.h"
#include "scenario/AppHarness.h"
#include "shell/settings.h"

namespace maros {
namespace {

using Json = nlohmann::ordered_json;

class SettingsScenario : public testing::Test {
  protected:
    SettingsScenario() : harness("settings") {}

    void open(const std::string& device = "tablet") {
        harness.start(device);
        ASSERT_TRUE(harness.engine().scenes().gotoScene("settings", "fade", 300));
        harness.run("wait 400\nexpect scene settings");
    }
    // Null when another scene is current, and object() dereferences it, so open() has to come
    // first.
    Settings* screen() { return dynamic_cast<Settings*>(harness.engine().scenes().currentScene()); }
    DisplayObject* object(const std::string& name) { return screen()->layout().findObject(name); }
    // The shown level icon of a set ("snd" or "msc"), 0 when none or several are shown.
    int shownIcon(const std::string& set) {
        // Holds 0 until an icon is found, then its level, and -1 from the second one on: with 2
        // and 3 both shown it goes 0, 2, -1, and the caller gets 0.
        int shown = 0;
        for (int level = 1; level <= 4; ++level) {
            if (object(set + std::to_string(level))->alpha == 1.0) {
                shown = shown == 0 ? level : -1;
            }
        }
        return shown < 0 ? 0 : shown;
    }
    // A finger from the knob's centre to content x, then lifted.
    void dragKnobTo(const std::string& knob, double contentX) {
        // Read once, before the touch begins, because the bounds move with the knob. These are
        // content coordinates, unlike the knob's own x, which is relative to the scaled layout.
        const Bounds b = object(knob)->contentBounds();
        const double x0 = (b.xMin + b.xMax) / 2;
        const double y = (b.yMin + b.yMax) / 2;
        harness.run("touch " + std::to_string(x0) + " " + std::to_string(y) + " began");
        harness.run("touch " + std::to_string((x0 + contentX) / 2) + " " + std::to_string(y) +
                    " moved");
        harness.run("touch " + std::to_string(contentX) + " " + std::to_string(y) + " moved");
        harness.run("touch " + std::to_string(contentX) + " " + std::to_string(y) + " ended");
        harness.run("wait 200");
    }

    test::AppHarness harness;
};

TEST(SettingsLevels, ValuesPositionsAndIcons) {
    struct Case {
        double value;
        int icon;
    };
    // The cases sit on both sides of each threshold: 0 alone gives icon 1, 1 to 32 icon 2, 33 to
    // 65 icon 3, and 66 upwards icon 4.
    for (const Case c : {Case{0, 1}, {1, 2}, {32, 2}, {33, 3}, {65, 3}, {66, 4}, {100, 4}}) {
        EXPECT_EQ(Settings::levelOf(c.value), c.icon) << c.value;
    }
    // A knob at the exact place of every whole value reads that value, never one less.
    for (int v = 0; v <= 100; ++v) {
        // Positions are fractional, so a value that came back as 28.999 and was simply cut off
        // would read 28 instead of 29; hence all 101 values make the round trip.
        EXPECT_EQ(Settings::valueAt(Settings::positionOf(v)), v);
    }
    EXPECT_EQ(Settings::valueAt(-500), 0);
    EXPECT_EQ(Settings::valueAt(5000), 100);
    EXPECT_NEAR(Settings::positionOf(30), 604.1, 1e-9);
}

TEST_F(SettingsScenario, AFreshInstallOpensTheMusicKnobAtThirtyAndDragsWriteOnlyTheirKey) {
    open();
    // Merely opening the screen must not create the file; the value 30 is a default, and it falls
    // in the range of icon 2.
    EXPECT_FALSE(harness.hasDocument("sounds.json"));
    EXPECT_NEAR(object("slider2")->x, 604.1, 1e-9);
    EXPECT_EQ(shownIcon("msc"), 2);
    EXPECT_EQ(shownIcon("snd"), 4);  // the platform's initial master volume: full

    // Fully left and beyond: 0, icon 1, the music silent; the effects keep their volume.
    dragKnobTo("slider2", -300);
    EXPECT_EQ(harness.readDocument("sounds.json"), Json({{"musvol", 0}}));
    EXPECT_EQ(harness.engine().audio().volume(1), 0.0);
    EXPECT_EQ(harness.engine().audio().masterVolume(), 1.0);
    EXPECT_EQ(shownIcon("msc"), 1);
    EXPECT_EQ(object("slider2")->xScale, 1.0);

    dragKnobTo("slider", 5000);
    // The second drag adds its own key and keeps the zero stored by the first.
    EXPECT_EQ(harness.readDocument("sounds.json"), Json({{"musvol", 0}, {"genvol", 100}}));
    EXPECT_EQ(shownIcon("snd"), 4);
}

TEST_F(SettingsScenario, ATouchWithoutMovementStillWritesTheFile) {
    open();
    harness.run("tap slider");
    harness.run("wait 200");
    // No value changed, so no key is written, yet the file now exists as an empty object.
    EXPECT_EQ(harness.readDocument("sounds.json"), Json::object());
}

TEST_F(SettingsScenario, StoredVolumesAreInForceAtTheNextLaunch) {
    harness.writeDocument("sounds.json", Json({{"genvol", 0}, {"musvol", 55}}));
    open();
    EXPECT_EQ(harness.engine().audio().masterVolume(), 0.0);
    EXPECT_NEAR(harness.engine().audio().volume(1), 0.55, 1e-12);
    EXPECT_NEAR(object("slider")->x, Settings::knobLeft, 1e-9);
    EXPECT_EQ(shownIcon("snd"), 1);
    EXPECT_EQ(shownIcon("msc"), 3);
}

// On every screen shape the knob stays under the finger, though the layout is scaled and moved.
class SettingsShapes : public testing::TestWithParam<const char*> {};

TEST_P(SettingsShapes, TheKnobLandsUnderTheFinger) {
    test::AppHarness harness(std::string("settings-") + GetParam());
    harness.start(GetParam());
    ASSERT_TRUE(harness.engine().scenes().gotoScene("settings", "fade", 300));
    harness.run("wait 400\nexpect scene settings");
    auto* screen = dynamic_cast<Settings*>(harness.engine().scenes().currentScene());
    ASSERT_NE(screen, nullptr);
    DisplayObject* knob = screen->layout().findObject("slider2");
    const Bounds b = knob->contentBounds();
    const double y = (b.yMin + b.yMax) / 2;
    const double x0 = (b.xMin + b.xMax) / 2;
    // The finger has to stay within the knob's track, since a knob stopped at the end would no
    // longer be centred under it.
    const double target = x0 + 200;
    harness.run("touch " + std::to_string(x0) + " " + std::to_string(y) + " began");
    harness.run("touch " + std::to_string(target) + " " + std::to_string(y) + " moved");
    // Measured before the finger lifts, so it shows the knob following the drag itself.
    const Bounds moved = knob->contentBounds();
    EXPECT_NEAR((moved.xMin + moved.xMax) / 2, target, 0.01);
    harness.run("touch " + std::to_string(target) + " " + std::to_string(y) + " ended");
    harness.run("wait 200");
    // The fallback of -1 lies outside the 0 to 100 range, so a missing key fails the comparison
    // below.
    const int value = harness.readDocument("sounds.json").value("musvol", -1);
    EXPECT_EQ(value, Settings::valueAt(knob->x));
    EXPECT_NEAR(harness.engine().audio().volume(1), value / 100.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Devices, SettingsShapes, testing::Values("tablet", "phone", "tallphone"));

}  // namespace
}  // namespace maros

/*
 * Sets two volumes by sliders and opens a web address from a banner. onCreate loads the stored
 * volumes, places the knobs by what the audio uses at that moment and attaches the touch
 * listeners. From then on onKnobTouch does the work: a move changes sound, icon and volumes_ at
 * once, and the file is written when the touch ends. valueAt and positionOf convert between a
 * knob's place and 0 to 100 and must stay each other's inverse.
 */
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/TouchRouter.h"
#include "engine/storage/TableStorage.h"
#include "engine/system/Native.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/StoredTable.h"

namespace maros {

namespace {
constexpr const char* layoutName = "settingsmap";
constexpr const char* fileName = "sounds.json";
constexpr const char* knobTag = "slidertr";
constexpr double knobGrowMs = 100;
constexpr double knobPressedScale = 1.1;
constexpr double tallBackDrop = 30;  // layout units

// One slider: its knob, its icons' stem, its key in sounds.json and what it sets.
struct Slider {
    const char* knob;
    // The icons are named by this stem and a level from 1 to 4, such as snd1 to snd4.
    const char* icons;
    const char* key;
    // True sets the master volume, false that of channel 1, where the world-map music loops.
    bool master;
};

constexpr Slider sliders[] = {
    {"slider", "snd", "genvol", true},
    {"slider2", "msc", "musvol", false},
};
}  // namespace

Settings::Settings(App& app) : Screen(app, Discard::Nothing) {}

// Rounds down to whole percents, and a place beyond either end counts as that end. At 0.29 of the
// travel the product is 28.999999999999996 in doubles, which would read as 28 without the
// allowance.
int Settings::valueAt(double x) {
    const double clamped = std::clamp(x, knobLeft, knobLeft + knobTravel);
    // The small allowance keeps a knob placed at a whole value's position from reading one
    // less through rounding of the division.
    const double value = std::floor((clamped - knobLeft) / knobTravel * 100.0 + 1e-9);
    return std::clamp(static_cast<int>(value), 0, 100);
}

// Does not clamp, so callers pass 0 to 100; fractions are kept and place the knob between whole
// values.
double Settings::positionOf(double value) {
    return knobLeft + knobTravel * value / 100.0;
}

// Below 1 is level 1, from 1 to below 33 level 2, from 33 to below 66 level 3, and the rest level
// 4. Fractions count too: 0.5 is still level 1.
int Settings::levelOf(double value) {
    if (value < 1) {
        return 1;
    }
    if (value < 33) {
        return 2;
    }
    return value < 66 ? 3 : 4;
}

void Settings::onCreate(const SceneEvent&) {
    // A file that holds no object is set aside (and logged) rather than saved over.
    const auto stored = app().storage.loadWithStatus(fileName, &isObjectTable).table;
    // The whole table is kept, so keys in the file that belong to no slider survive the next save.
    volumes_ = stored ? *stored : nlohmann::ordered_json::object();

    if (!loadLayout(layoutName)) {
        return;
    }
    if (tall()) {
        if (DisplayObject* back = find("back")) {
            back->y += tallBackDrop;
        }
    }
    onButton("back", [this] { leave(scene::modemenucontroller); });

    for (std::size_t index = 0; index < std::size(sliders); ++index) {
        const Slider& slider = sliders[index];
        for (int level = 1; level <= 3; ++level) {
            setShown(slider.icons + std::to_string(level), false);
        }
        Audio& audio = app().audio;
        // Audio volumes run from 0 to 1 and sliders from 0 to 100, so 0.4 places the knob at 40.
        // The running audio is asked rather than the file, so the knob shows what is heard.
        place(index, (slider.master ? audio.masterVolume() : audio.volume(1)) * 100.0);
        attach(index);
    }
    attachBanner();
}

void Settings::place(std::size_t index, double value) {
    if (DisplayObject* knob = find(sliders[index].knob)) {
        knob->x = positionOf(value);
    }
    showLevel(index, value);
}

void Settings::showLevel(std::size_t index, double value) {
    const int shown = levelOf(value);
    for (int level = 1; level <= 4; ++level) {
        setShown(sliders[index].icons + std::to_string(level), level == shown);
    }
}

void Settings::attach(std::size_t index) {
    DisplayObject* knob = find(sliders[index].knob);
    if (knob == nullptr) {
        logError(layoutName, ": no knob ", sliders[index].knob);
        return;
    }
    // The listener captures the index and looks the knob up again at each touch, so it holds no
    // pointer into the layout.
    knob->setTouchListener(
        [this, index](const TouchEvent& event) { return onKnobTouch(index, event); });
}

bool Settings::onKnobTouch(std::size_t index, const TouchEvent& event) {
    const Slider& slider = sliders[index];
    DisplayObject* knob = find(slider.knob);
    std::optional<std::int64_t>& held = knobTouches_[index];
    // A press goes on to the switch; other phases count only for the finger that holds the knob.
    // An empty optional differs from every id, so a move without a press is dropped as well.
    if (knob == nullptr || (event.phase != TouchPhase::Began && held != event.id)) {
        return true;
    }
    Transitions& transitions = scope().transitions();
    switch (event.phase) {
        case TouchPhase::Began:
            if (held) {
                return true;  // one finger at a time
            }
            held = event.id;
            // The knob keeps this touch until it ends, so a finger that slides off it still drags
            // it.
            app().engine.touch().setFocus(knob, event.id);
            // A press soon after a release would otherwise have growing and shrinking work on the
            // same scales at once.
            transitions.cancelTag(knobTag);
            scope().to(knob->shared(), {{"xScale", knobPressedScale}, {"yScale", knobPressedScale}},
                       {.time = knobGrowMs, .tag = knobTag});
            break;
        case TouchPhase::Moved: {
            // The finger's place in the knob's layer, whatever the layout's fit on this screen.
            const Group* layer = knob->parent();
            const double x = layer != nullptr ? layer->contentToLocal(event.x, event.y).x : event.x;
            // Clamped before it is read back, so knob, icon, sound and stored value agree. At
            // three quarters of the travel the value is 75, the icon level 4 and the volume 0.75.
            knob->x = std::clamp(x, knobLeft, knobLeft + knobTravel);
            const int value = valueAt(knob->x);
            showLevel(index, value);
            if (slider.master) {
                app().audio.setMasterVolume(value / 100.0);
            } else {
                app().audio.setVolume(1, value / 100.0);
            }
            // Changed in memory only; a drag brings many moves, and the file is written once at
            // its end.
            volumes_[slider.key] = value;
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A cancelled touch is handled like an ended one, because its moves have already
            // changed the sound. Releasing the hold lets the next finger take the knob.
            held.reset();
            transitions.cancelTag(knobTag);
            scope().to(knob->shared(), {{"xScale", 1}, {"yScale", 1}},
                       {.time = knobGrowMs, .tag = knobTag});
            app().engine.touch().setFocus(nullptr, event.id);
            // After a failure the new value stays in volumes_ and in the audio, so the next
            // release of either knob tries to write it again.
            if (auto saved = app().storage.save(fileName, volumes_); !saved) {
                logError(fileName, " not saved: ", saved.message);
                app().tellSaveFailed(fileName);
            }
            break;
    }
    return true;
}

void Settings::attachBanner() {
    DisplayObject* banner = find("plimo");
    if (banner == nullptr) {
        logError(layoutName, ": no banner plimo");
        return;
    }
    // Only a touch that began on the banner opens the address, when it ends; the banner holds
    // that touch from the press to the end.
    banner->setTouchListener([this, banner](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) {
            // While one finger holds the banner, further presses are ignored.
            if (!bannerTouch_) {
                bannerTouch_ = event.id;
                app().engine.touch().setFocus(banner, event.id);
            }
        } else if ((event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) &&
                   bannerTouch_ == event.id) {
            // Cleared on a cancelled touch too, or the banner would refuse every later press.
            bannerTouch_.reset();
            app().engine.touch().setFocus(nullptr, event.id);
            if (event.phase == TouchPhase::Ended) {
                app().engine.native().openUrl(app().settings.makerWebAddress);
            }
        }
        return true;
    });
}

}  // namespace maros

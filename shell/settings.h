#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/display/Handle.h"
#include "shell/Screen.h"

namespace maros {

class DisplayObject;
struct TouchEvent;

// The settings screen: the master volume and the music volume (channel 1), each a knob on a
// gauge with four level icons, set live while the knob is dragged and kept in sounds.json when
// the finger lifts; the maker's banner, which opens the maker's web address; back to the mode
// menu. sounds.json is read at create and written whole by every knob release.
//
// Timeline (ms): a knob grows to 1.1 over 100 when pressed and shrinks back over 100 when let
// go; back fades to the mode menu (300).
class Settings : public Screen {
  public:
    explicit Settings(App& app);

    // Knob travel, in layout units: the knob's centre from 0 % to 100 %.
    static constexpr double knobLeft = 338.0;
    static constexpr double knobTravel = 887.0;

    // The whole percent a knob at layout x shows (x clamped to the travel). A knob placed at
    // the position of a whole value reads that value, never one less.
    static int valueAt(double x);
    static double positionOf(double value);
    // The level icon, 1 to 4, shown for a value.
    static int levelOf(double value);

    const nlohmann::ordered_json& storedVolumes() const { return volumes_; }

  private:
    void onCreate(const SceneEvent& event) override;
    // Sliders by index: 0 the master volume, 1 the music channel.
    void place(std::size_t index, double value);
    void showLevel(std::size_t index, double value);
    void attach(std::size_t index);
    bool onKnobTouch(std::size_t index, const TouchEvent& event);
    void attachBanner();

    nlohmann::ordered_json volumes_;
    // The touch each knob holds, and the banner's: only a touch that began on an object
    // moves or opens it.
    std::array<std::optional<std::int64_t>, 2> knobTouches_;
    std::optional<std::int64_t> bannerTouch_;
};

}  // namespace maros

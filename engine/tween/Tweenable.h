#pragma once

#include <string_view>

namespace maros {

// Anything a transition can animate: display objects, and any object of the app with numeric
// fields of its own (an animated character's position, a gauge's fill). Properties are named
// ("x", "y", "xScale", "yScale", "rotation", "alpha", ...; rotation in degrees, clockwise).
// Transitions hold targets through std::weak_ptr<Tweenable>: a target that has died is
// dropped without a call.
class Tweenable {
  public:
    virtual ~Tweenable() = default;

    // False when the target has no property of that name.
    virtual bool getTweenValue(std::string_view name, double& value) const = 0;
    virtual void setTweenValue(std::string_view name, double value) = 0;
};

}  // namespace maros

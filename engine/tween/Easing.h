#pragma once

#include <optional>
#include <string_view>

namespace maros {

// An easing maps progress p in [0, 1] to eased progress. Every curve here returns exactly 0 at
// p = 0 and exactly 1 at p = 1; inputs outside [0, 1] are clamped first.
using EasingFunction = double (*)(double);

namespace easing {

double linear(double p);
double inOutQuint(double p);
double inOutQuad(double p);
double inOutCubic(double p);
double outCubic(double p);
double inQuart(double p);
double inExpo(double p);
double outExpo(double p);

// By the names the screens use ("linear", "inOutQuint", ...); nothing for an unknown name.
std::optional<EasingFunction> byName(std::string_view name);

}  // namespace easing
}  // namespace maros

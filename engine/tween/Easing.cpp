#include "engine/tween/Easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace maros::easing {

namespace {

// Every curve passes through here first, so the endpoints are exact whatever rounding the
// formula has: 0 at or below 0 (NaN included), 1 at or above 1.
template <class Curve>
double clamped(double p, Curve curve) {
    if (!(p > 0.0)) {
        return 0.0;
    }
    if (p >= 1.0) {
        return 1.0;
    }
    return curve(p);
}

// 2^(10p) rescaled to run from exactly 0 to exactly 1 without the jump of the classic
// 2^(10(p - 1)) form at p = 0.
double expoIn(double p) {
    return (std::exp2(10.0 * p) - 1.0) / 1023.0;
}

}  // namespace

double linear(double p) {
    return clamped(p, [](double q) { return q; });
}

double inOutQuad(double p) {
    return clamped(p, [](double q) {
        if (q < 0.5) {
            return 2.0 * q * q;
        }
        const double r = -2.0 * q + 2.0;
        return 1.0 - r * r / 2.0;
    });
}

double inOutCubic(double p) {
    return clamped(p, [](double q) {
        if (q < 0.5) {
            return 4.0 * q * q * q;
        }
        const double r = -2.0 * q + 2.0;
        return 1.0 - r * r * r / 2.0;
    });
}

double inOutQuint(double p) {
    return clamped(p, [](double q) {
        if (q < 0.5) {
            return 16.0 * q * q * q * q * q;
        }
        const double r = -2.0 * q + 2.0;
        return 1.0 - r * r * r * r * r / 2.0;
    });
}

double outCubic(double p) {
    return clamped(p, [](double q) {
        const double r = 1.0 - q;
        return 1.0 - r * r * r;
    });
}

double inQuart(double p) {
    return clamped(p, [](double q) { return q * q * q * q; });
}

double inExpo(double p) {
    return clamped(p, expoIn);
}

double outExpo(double p) {
    return clamped(p, [](double q) { return 1.0 - expoIn(1.0 - q); });
}

std::optional<EasingFunction> byName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, EasingFunction>, 8> kCurves{{
        {"linear", linear},
        {"inOutQuint", inOutQuint},
        {"inOutQuad", inOutQuad},
        {"inOutCubic", inOutCubic},
        {"outCubic", outCubic},
        {"inQuart", inQuart},
        {"inExpo", inExpo},
        {"outExpo", outExpo},
    }};
    for (const auto& [curveName, curve] : kCurves) {
        if (curveName == name) {
            return curve;
        }
    }
    return std::nullopt;
}

}  // namespace maros::easing

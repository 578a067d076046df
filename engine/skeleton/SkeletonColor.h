#pragma once

#include <optional>
#include <string_view>

namespace maros {

// Straight (not premultiplied) RGBA, each component 0..1.
struct SkeletonColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // "RRGGBBAA" or "RRGGBB" in hexadecimal, as the editor writes colours; nothing when malformed.
    static std::optional<SkeletonColor> parse(std::string_view hex);

    friend bool operator==(const SkeletonColor&, const SkeletonColor&) = default;
};

}  // namespace maros

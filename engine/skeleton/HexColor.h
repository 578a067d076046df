#pragma once

#include <optional>
#include <string_view>

#include "engine/display/Color.h"

namespace maros {

// "RRGGBBAA" or "RRGGBB" in hexadecimal, as the skeleton editor writes colours (alpha 1 when
// absent); nothing when malformed.
std::optional<Color> parseHexColor(std::string_view hex);

}  // namespace maros

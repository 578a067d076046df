#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace maros {

// A typed value as layouts and scene parameters carry them: Tiled's bool, int, float and
// string (colours and file names arrive as strings).
using PropertyValue = std::variant<bool, std::int64_t, double, std::string>;

// Ordered by key so that dumps and iteration are stable.
using PropertyMap = std::map<std::string, PropertyValue, std::less<>>;

// The number a value stands for: bools give 0 or 1, strings their leading number or 0.
double propertyNumber(const PropertyValue& value);

}  // namespace maros

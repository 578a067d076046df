/*
 * Converts a variant property value to a double.
 */
#include "engine/display/PropertyValue.h"

#include <cstdlib>

namespace maros {

double propertyNumber(const PropertyValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b ? 1.0 : 0.0;
    }
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*i);
    }
    if (const double* d = std::get_if<double>(&value)) {
        return *d;
    }
    // Only the string is left here: "12px" gives 12, and text without a leading number gives 0.
    return std::strtod(std::get<std::string>(value).c_str(), nullptr);
}

}  // namespace maros

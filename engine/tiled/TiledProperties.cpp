/*
 * Keeps a small list of named values in insertion order, searched linearly by exact name, and
 * converts numeric values to double.
 */
#include "engine/tiled/TiledProperties.h"

namespace maros {

const TiledValue* TiledProperties::find(std::string_view name) const {
    for (const TiledProperty& entry : entries_) {
        if (entry.name == name) {
            return &entry.value;
        }
    }
    return nullptr;
}

void TiledProperties::set(std::string_view name, TiledValue value) {
    // Overwriting in place keeps the name unique and its position unchanged.
    for (TiledProperty& entry : entries_) {
        if (entry.name == name) {
            entry.value = std::move(value);
            return;
        }
    }
    entries_.push_back({std::string(name), std::move(value)});
}

// Leaves out untouched when it returns false, so callers must test the result.
bool tiledNumber(const TiledValue& value, double& out) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        out = static_cast<double>(*i);
        return true;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        out = *d;
        return true;
    }
    return false;
}

}  // namespace maros

#pragma once

#include <string>

namespace maros {

// A named event of the skeleton with its default values; keys of an animation may override them.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

}  // namespace maros

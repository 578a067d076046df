#pragma once

#include <string>

namespace maros {

struct EventData;

// One key of an event timeline: what a listener receives when the key's time is passed.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0.0f;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    const std::string& name() const;
};

}  // namespace maros

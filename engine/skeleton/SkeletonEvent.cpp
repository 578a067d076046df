/*
 * Reads an event's name through data, which must be set.
 */
#include "engine/skeleton/SkeletonEvent.h"

#include "engine/skeleton/EventData.h"

namespace maros {

const std::string& SkeletonEvent::name() const {
    return data->name;
}

}  // namespace maros

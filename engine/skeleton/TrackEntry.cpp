/*
 * Derives an entry's playback position and completion from trackTime and its animation's duration.
 */
#include "engine/skeleton/TrackEntry.h"

#include "engine/skeleton/Animation.h"

namespace maros {

float TrackEntry::animationTime() const {
    return animation_->animationTime(trackTime, loop);
}

bool TrackEntry::isComplete() const {
    return trackTime >= animation_->duration();
}

}  // namespace maros

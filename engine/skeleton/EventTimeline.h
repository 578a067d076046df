#pragma once

#include <vector>

#include "engine/skeleton/SkeletonEvent.h"

namespace maros {

// The events of an animation, in time order.
class EventTimeline {
  public:
    void addEvent(SkeletonEvent event);
    const std::vector<SkeletonEvent>& events() const { return events_; }

    // Appends every event whose time is passed in the track-time span (from, to]: an animation
    // that loops passes each of its events once per loop. from < 0 also takes the events at
    // time 0 of the first pass. duration in seconds; a non-looping animation stops at it.
    void collect(float from, float to, float duration, bool loop,
                 std::vector<const SkeletonEvent*>& out) const;

  private:
    std::vector<SkeletonEvent> events_;
};

}  // namespace maros

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/Timeline.h"

namespace maros {

class Skeleton;

// A named animation: its timelines and events, and its duration in seconds (the last key).
class Animation {
  public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
              EventTimeline events, float duration);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& timelines() const { return timelines_; }
    const EventTimeline& events() const { return events_; }
    bool hasProperty(int propertyId) const;

    // Poses the skeleton at time (seconds; wrapped into the duration when loop) with weight
    // alpha 0..1. Events are not fired here: the animation state collects them.
    void apply(Skeleton& skeleton, float time, bool loop, float alpha, MixBlend blend) const;

    // time wrapped into 0..duration for a loop, held at duration otherwise.
    float animationTime(float trackTime, bool loop) const;

  private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    EventTimeline events_;
    float duration_;
};

}  // namespace maros

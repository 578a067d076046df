/*
 * Turns a playing time into a pose by running an animation's timelines in their stored order, and
 * answers which properties they touch.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace maros {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
                     EventTimeline events, float duration)
    : name_(std::move(name)),
      timelines_(std::move(timelines)),
      events_(std::move(events)),
      duration_(duration) {}

bool Animation::hasProperty(int propertyId) const {
    return std::any_of(timelines_.begin(), timelines_.end(),
                       [&](const auto& timeline) { return timeline->propertyId() == propertyId; });
}

// With a duration of 2, a track time of 5 gives 1 in a loop and 2 otherwise; exactly 2 wraps to 0
// in a loop. No duration gives 0, which also avoids fmod by zero.
float Animation::animationTime(float trackTime, bool loop) const {
    if (duration_ <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        return std::fmod(trackTime, duration_);
    }
    return std::min(trackTime, duration_);
}

// Without loop, time goes to the timelines as given, not held at the duration.
void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha,
                      MixBlend blend) const {
    if (loop && duration_ > 0.0f) {
        time = std::fmod(time, duration_);
    }
    for (const auto& timeline : timelines_) {
        timeline->apply(skeleton, time, alpha, blend);
    }
}

}  // namespace maros

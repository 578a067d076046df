/*
 * Gathers the events that playback passes between two track times, either in one pass or over
 * repeated loops. The span excludes from and includes to, so feeding each call's to as the next
 * from reports no event twice. Results point into events_, so a later addEvent may invalidate
 * them.
 */
#include "engine/skeleton/EventTimeline.h"

#include <algorithm>
#include <cmath>

namespace maros {

void EventTimeline::addEvent(SkeletonEvent event) {
    events_.push_back(std::move(event));
}

void EventTimeline::collect(float from, float to, float duration, bool loop,
                            std::vector<const SkeletonEvent*>& out) const {
    if (events_.empty() || to <= from) {
        return;
    }
    if (!loop || duration <= 0.0f) {
        to = std::min(to, duration);
        for (const SkeletonEvent& event : events_) {
            if (event.time > from && event.time <= to) {
                out.push_back(&event);
            } else if (from < 0.0f && event.time == 0.0f && to >= 0.0f) {
                out.push_back(&event);
            }
        }
        return;
    }
    // Loop by loop, each event at loop start + its time.
    double firstLoop = std::floor(std::max(0.0f, from) / duration);
    // With duration 2 and span (1.5, 4.5], loops 0 to 2 are tried; an event at 1 falls at 1, 3 and
    // 5, and just 3 is taken.
    double lastLoop = std::floor(to / duration);
    for (double loopIndex = firstLoop; loopIndex <= lastLoop; loopIndex += 1.0) {
        double start = loopIndex * duration;
        for (const SkeletonEvent& event : events_) {
            double at = start + event.time;
            if (at > from && at <= to) {
                out.push_back(&event);
            }
        }
    }
}

}  // namespace maros

#pragma once

namespace maros {

class TrackEntry;
struct SkeletonEvent;

// Receives what an animation state reports. Calls come after the state's own pass over its
// tracks (at the end of update or apply, or of a set or clear call), never in the middle of
// it, so a listener may set, queue or clear animations. A listener must not destroy the state
// or its skeleton from inside a call: it records the wish and acts once apply has returned.
class AnimationStateListener {
  public:
    virtual ~AnimationStateListener() = default;

    // The entry became the current one of its track.
    virtual void onStart(TrackEntry& entry) {}
    // Another entry replaced it; it is now being mixed out.
    virtual void onInterrupt(TrackEntry& entry) {}
    // It is no longer applied (mixed out, or its track cleared).
    virtual void onEnd(TrackEntry& entry) {}
    // Its animation reached its end: once for a non-looping entry, once per loop otherwise.
    virtual void onComplete(TrackEntry& entry) {}
    // An event key of its animation was passed.
    virtual void onEvent(TrackEntry& entry, const SkeletonEvent& event) {}
};

}  // namespace maros

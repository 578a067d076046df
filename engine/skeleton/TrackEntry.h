#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace maros {

class Animation;

// One animation playing, or queued, on a track of an animation state. Owned by the state;
// a pointer to it stays valid while the entry is current, queued or being mixed out, and
// during the listener call that reports its end.
class TrackEntry {
  public:
    TrackEntry(const Animation& animation, int trackIndex, bool loop)
        : loop(loop), animation_(&animation), trackIndex_(trackIndex) {}

    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }

    // The entry queued to follow this one, and the entry this one is blending out.
    TrackEntry* next() const { return next_.get(); }
    TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

    // Seconds into the animation: trackTime wrapped into the duration, or held at its end.
    float animationTime() const;
    // True once a non-looping animation has reached its end, or a loop has run once.
    bool isComplete() const;

    bool loop;
    // Queued entries: seconds after the previous entry starts until this one starts.
    float delay = 0.0f;
    // Seconds played since the entry started.
    float trackTime = 0.0f;
    // Seconds over which the previous entry blends into this one, and how far that has come.
    float mixDuration = 0.0f;
    float mixTime = 0.0f;
    // Weight of this entry's pose, 0..1.
    float alpha = 1.0f;

  private:
    friend class AnimationState;

    const Animation* animation_;
    int trackIndex_;
    std::unique_ptr<TrackEntry> next_;
    std::unique_ptr<TrackEntry> mixingFrom_;
    float eventsUpTo_ = -1.0f;  // track time up to which events were fired
    float eventsEnd_ = std::numeric_limits<float>::infinity();  // track time it was interrupted
    // The animation of an entry dropped when this one interrupted a mix, until applied.
    const Animation* interrupted_ = nullptr;
    bool applied_ = false;
    bool mixDone_ = false;  // applied with the mix complete: the entry mixed out can go
    // Per timeline of this entry's animation: 1 where the other side of the mix keys the same
    // property.
    std::vector<std::uint8_t> sharedWithMix_;
};

}  // namespace maros

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace maros {

class Animation;
class AnimationStateData;
class AnimationStateListener;
class Skeleton;
struct SkeletonEvent;

// Plays animations on numbered tracks; higher tracks are layered over lower ones. Each track
// has a current entry, the entry it is blending out, and a queue. Time only moves in update;
// apply poses a skeleton and fires the events passed since the last apply.
//
// Mixing: the new entry's weight rises linearly from 0 to 1 over its mix duration. Properties
// keyed by both animations cross-fade; those keyed only by the old one blend back to their
// setup values; attachments and draw order follow the new animation at once. A mix that is
// interrupted by a third animation ends at once: the oldest entry is dropped, and what only it
// posed goes back to setup.
class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const AnimationStateData> data);
    ~AnimationState();

    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const AnimationStateData& data() const { return *data_; }

    // Not owned; nullptr for none.
    void setListener(AnimationStateListener* listener) { listener_ = listener; }

    // Plays the animation now on the track, dropping what was queued there. The current entry
    // is mixed out over the mix table's duration for the pair (changeable on the result).
    // nullptr, with a warning in the log, when the skeleton has no animation of that name.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* setAnimation(int track, const Animation& animation, bool loop);

    // Queues the animation behind the last entry of the track. delay > 0: seconds after that
    // entry starts; delay <= 0: when that entry's animation has played once, plus delay. On an
    // empty track it plays at once. The mix duration comes from the mix table.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);

    // The track's current entry, or nullptr.
    TrackEntry* getCurrent(int track) const;

    // Ends the track's entries and drops its queue; the skeleton keeps its pose.
    void clearTrack(int track);
    void clearTracks();

    // Advances every track by delta seconds (>= 0) and starts queued entries that are due.
    void update(float delta);
    // Poses the skeleton; world transforms are left to the caller. False when no track plays.
    bool apply(Skeleton& skeleton);

  private:
    struct Notice {
        enum class Kind { Start, Interrupt, End, Complete, Event } kind;
        TrackEntry* entry;
        const SkeletonEvent* event;
    };

    void setCurrent(int track, std::unique_ptr<TrackEntry> entry);
    void dropQueue(TrackEntry& entry);
    void retire(std::unique_ptr<TrackEntry> entry, bool notifyEnd);
    void notify(Notice::Kind kind, TrackEntry* entry, const SkeletonEvent* event = nullptr);
    void drain();
    void markShared(TrackEntry& to, TrackEntry& from);
    // Notices the entry's event keys passed after the last call, up to track time upTo.
    void fireEvents(TrackEntry& entry, float upTo);
    void updateEntry(TrackEntry& entry, float delta);

    std::shared_ptr<const AnimationStateData> data_;
    AnimationStateListener* listener_ = nullptr;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::vector<Notice> notices_;
    std::vector<const SkeletonEvent*> firedEvents_;
    // Entries no longer in use, freed once pending notices have been delivered.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    bool draining_ = false;
};

}  // namespace maros

/*
 * Plays animations on numbered tracks, with crossfades and queues, and poses a skeleton from them.
 * In a frame, update moves the clocks and starts queued entries that are due, then apply writes
 * the poses and collects the event keys passed. A track owns its current entry, which owns the
 * entry it mixes from and the next in its queue. Listener calls gather in notices_ until drain
 * delivers them, and replaced entries wait in retired_ meanwhile because notices point at them.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/AnimationStateListener.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace maros {

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data)
    : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = data_->skeletonData().findAnimation(name);
    if (animation == nullptr) {
        logWarning("animation state: no animation '", name, "'");
        return nullptr;
    }
    return setAnimation(track, *animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0) {
        logWarning("animation state: track ", track, " does not exist");
        return nullptr;
    }
    auto entry = std::make_unique<TrackEntry>(animation, track, loop);
    TrackEntry* current = getCurrent(track);
    entry->mixDuration = data_->getMix(current ? &current->animation() : nullptr, animation);
    TrackEntry* result = entry.get();
    setCurrent(track, std::move(entry));
    drain();
    return result;
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = data_->skeletonData().findAnimation(name);
    if (animation == nullptr) {
        logWarning("animation state: no animation '", name, "'");
        return nullptr;
    }
    return addAnimation(track, *animation, loop, delay);
}

// A positive delay counts from the start of the entry before it in the queue. Zero or less counts
// from the end of one pass of that entry: after a 2 s animation, 0 gives 2, -0.5 gives 1.5 and -3
// is held at 0. On an empty track the animation starts at once and delay is ignored.
TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop,
                                         float delay) {
    TrackEntry* last = getCurrent(track);
    if (last == nullptr) {
        return setAnimation(track, animation, loop);
    }
    while (last->next_) {
        last = last->next_.get();
    }
    auto entry = std::make_unique<TrackEntry>(animation, track, loop);
    entry->mixDuration = data_->getMix(&last->animation(), animation);
    entry->delay = delay > 0.0f ? delay : std::max(0.0f, last->animation().duration() + delay);
    last->next_ = std::move(entry);
    return last->next_.get();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        return nullptr;
    }
    return tracks_[track].get();
}

void AnimationState::clearTrack(int track) {
    TrackEntry* current = getCurrent(track);
    if (current == nullptr) {
        return;
    }
    dropQueue(*current);
    std::unique_ptr<TrackEntry> entry = std::move(tracks_[track]);
    if (entry->mixingFrom_) {
        retire(std::move(entry->mixingFrom_), true);
    }
    retire(std::move(entry), true);
    drain();
}

// Setting draining_ makes the drain inside clearTrack do nothing, so the end notices go out after
// the last track is cleared. If a listener called this, the flag stays set and the outer drain
// delivers them.
void AnimationState::clearTracks() {
    bool wasDraining = draining_;
    draining_ = true;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        clearTrack(static_cast<int>(i));
    }
    draining_ = wasDraining;
    drain();
}

// A track mixes at most two entries. If C is set while A fades into B, A is retired, C fades from
// B, and A's animation is kept in interrupted_ for apply to clean up after. If B was not yet
// applied, B is retired instead and C fades from A.
void AnimationState::setCurrent(int track, std::unique_ptr<TrackEntry> entry) {
    if (track >= static_cast<int>(tracks_.size())) {
        tracks_.resize(track + 1);
    }
    std::unique_ptr<TrackEntry> current = std::move(tracks_[track]);
    if (current) {
        dropQueue(*current);
        if (!current->applied_) {
            // Never shown: nothing to blend from but what it was itself blending out.
            entry->mixingFrom_ = std::move(current->mixingFrom_);
            entry->interrupted_ = current->interrupted_;
            retire(std::move(current), true);
        } else {
            if (current->mixingFrom_) {
                entry->interrupted_ = &current->mixingFrom_->animation();
                retire(std::move(current->mixingFrom_), true);
            }
            current->eventsEnd_ = current->trackTime;
            notify(Notice::Kind::Interrupt, current.get());
            entry->mixingFrom_ = std::move(current);
        }
        if (entry->mixingFrom_) {
            entry->mixingFrom_->mixingFrom_.reset();
            entry->mixingFrom_->next_.reset();
            markShared(*entry, *entry->mixingFrom_);
        }
    }
    TrackEntry* started = entry.get();
    tracks_[track] = std::move(entry);
    notify(Notice::Kind::Start, started);
}

// Flags, by timeline index, the properties both animations pose, since apply weights and blends
// those differently. It also restarts the mix clock, so a caller carrying time over must set
// mixTime afterwards.
void AnimationState::markShared(TrackEntry& to, TrackEntry& from) {
    const auto& toTimelines = to.animation().timelines();
    to.sharedWithMix_.assign(toTimelines.size(), 0);
    for (std::size_t i = 0; i < toTimelines.size(); ++i) {
        to.sharedWithMix_[i] = from.animation().hasProperty(toTimelines[i]->propertyId()) ? 1 : 0;
    }
    const auto& fromTimelines = from.animation().timelines();
    from.sharedWithMix_.assign(fromTimelines.size(), 0);
    for (std::size_t i = 0; i < fromTimelines.size(); ++i) {
        from.sharedWithMix_[i] = to.animation().hasProperty(fromTimelines[i]->propertyId()) ? 1 : 0;
    }
    to.mixTime = 0.0f;
    to.mixDone_ = false;
}

// Queued entries have had no start notice, so they get no end notice; those further down the queue
// go with the entry that owns them.
void AnimationState::dropQueue(TrackEntry& entry) {
    if (entry.next_) {
        retire(std::move(entry.next_), false);
    }
}

void AnimationState::retire(std::unique_ptr<TrackEntry> entry, bool notifyEnd) {
    if (notifyEnd) {
        notify(Notice::Kind::End, entry.get());
    }
    retired_.push_back(std::move(entry));
}

void AnimationState::notify(Notice::Kind kind, TrackEntry* entry, const SkeletonEvent* event) {
    notices_.push_back(Notice{kind, entry, event});
}

// A call from inside a listener returns at once and the outer loop delivers what was added.
// Entries are freed after the last notice, since each notice holds a bare pointer to its entry.
void AnimationState::drain() {
    if (draining_) {
        return;
    }
    draining_ = true;
    // Listeners may add notices while this runs: the loop takes them in turn.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        // Copied, because a listener that adds a notice can make the vector move its storage.
        Notice notice = notices_[i];
        if (listener_ == nullptr) {
            continue;
        }
        switch (notice.kind) {
            case Notice::Kind::Start:
                listener_->onStart(*notice.entry);
                break;
            case Notice::Kind::Interrupt:
                listener_->onInterrupt(*notice.entry);
                break;
            case Notice::Kind::End:
                listener_->onEnd(*notice.entry);
                break;
            case Notice::Kind::Complete:
                listener_->onComplete(*notice.entry);
                break;
            case Notice::Kind::Event:
                listener_->onEvent(*notice.entry, *notice.event);
                break;
        }
    }
    notices_.clear();
    retired_.clear();
    draining_ = false;
}

// A loop completes when the step crosses a multiple of the duration: with 2 s, going from 1.9 to
// 2.1 takes the pass count from 0 to 1. A step across several passes still gives one notice, and
// an animation of no length gives none.
void AnimationState::updateEntry(TrackEntry& entry, float delta) {
    float before = entry.trackTime;
    entry.trackTime += delta;
    float duration = entry.animation().duration();
    if (duration <= 0.0f) {
        return;
    }
    bool completed = entry.loop
                         ? std::floor(before / duration) < std::floor(entry.trackTime / duration)
                         : before < duration && entry.trackTime >= duration;
    if (completed) {
        notify(Notice::Kind::Complete, &entry);
    }
}

void AnimationState::update(float delta) {
    delta = std::max(0.0f, delta);
    for (std::size_t track = 0; track < tracks_.size(); ++track) {
        TrackEntry* current = tracks_[track].get();
        if (current == nullptr) {
            continue;
        }
        if (TrackEntry* from = current->mixingFrom_.get()) {
            // apply sets mixDone_ after running the outgoing entry at full mix, so that entry is
            // retired by the update that follows, not in the middle of apply.
            if (current->mixDone_) {
                retire(std::move(current->mixingFrom_), true);
            } else {
                updateEntry(*from, delta);
            }
        }
        current->mixTime += delta;
        updateEntry(*current, delta);

        // Start queued entries that are due, carrying the time past their start.
        while (current->next_ && current->trackTime >= current->next_->delay) {
            // With a delay of 2 and the current entry at 2.05, the next one begins at 0.05 and no
            // time is lost to the frame step. The loop repeats because that carry may already
            // reach the delay of the entry behind it.
            std::unique_ptr<TrackEntry> next = std::move(current->next_);
            float interruptedAt = next->delay;
            float carry = current->trackTime - interruptedAt;
            next->trackTime = carry;
            next->mixTime = carry;
            std::unique_ptr<TrackEntry> queue = std::move(next->next_);
            TrackEntry* started = next.get();
            setCurrent(static_cast<int>(track), std::move(next));
            // setCurrent may have put the end at trackTime, but the takeover fell due at the
            // delay, so later keys must not fire. `current` is still alive here, held in
            // mixingFrom_ or retired_.
            current->eventsEnd_ = interruptedAt;
            started->next_ = std::move(queue);
            // Written again because setCurrent zeroes mixTime when there is an entry to mix from.
            started->mixTime = carry;
            current = started;
        }
    }
    drain();
}

// Track 0 starts from the setup pose and higher tracks blend over what the lower ones left, so
// tracks must run in rising order. Returns false when no track has an entry.
bool AnimationState::apply(Skeleton& skeleton) {
    bool applied = false;
    for (std::size_t track = 0; track < tracks_.size(); ++track) {
        TrackEntry* entry = tracks_[track].get();
        if (entry == nullptr) {
            continue;
        }
        applied = true;
        MixBlend blend = track == 0 ? MixBlend::Setup : MixBlend::Current;
        float mix = 1.0f;
        if (entry->interrupted_ != nullptr) {
            // The oldest entry of an interrupted mix was dropped: what only it posed would
            // otherwise keep its half-blended value for good.
            for (const auto& timeline : entry->interrupted_->timelines()) {
                int property = timeline->propertyId();
                const TrackEntry* from = entry->mixingFrom_.get();
                if (!entry->animation().hasProperty(property) &&
                    (from == nullptr || !from->animation().hasProperty(property))) {
                    timeline->setToSetup(skeleton);
                }
            }
            entry->interrupted_ = nullptr;
        }
        if (TrackEntry* from = entry->mixingFrom_.get()) {
            // 0.1 s into a 0.4 s mix gives 0.25. With no mix duration, mix stays 1 and the fade is
            // over on the first apply.
            if (entry->mixDuration > 0.0f) {
                mix = std::min(1.0f, entry->mixTime / entry->mixDuration);
            }
            const auto& timelines = from->animation().timelines();
            float time = from->animationTime();
            for (std::size_t i = 0; i < timelines.size(); ++i) {
                const Timeline& timeline = *timelines[i];
                bool shared = from->sharedWithMix_[i] != 0;
                // The outgoing animation's discrete timelines are dropped, not faded, once the mix
                // starts. On track 0 a property the new animation does not pose goes back to
                // setup.
                if (timeline.discrete()) {
                    if (!shared && blend == MixBlend::Setup) {
                        timeline.setToSetup(skeleton);
                    }
                    continue;
                }
                // On track 0 the outgoing entry poses a shared property in full and the incoming
                // one is blended over it by mix: at mix 0.25 the weights are 1, then 0.25. A
                // property that is not shared fades out with 1 - mix, here 0.75. The entry's own
                // alpha scales the result.
                float alpha =
                    (shared && blend == MixBlend::Setup ? 1.0f : 1.0f - mix) * from->alpha;
                timeline.apply(skeleton, time, alpha, blend);
            }
            from->applied_ = true;
            // Keys passed before it was interrupted still fire (a queued entry may take over
            // within the step that passed them); none after.
            fireEvents(*from, std::min(from->trackTime, from->eventsEnd_));
            if (mix >= 1.0f) {
                entry->mixDone_ = true;
            }
        }

        const auto& timelines = entry->animation().timelines();
        float time = entry->animationTime();
        bool mixing = entry->mixingFrom_ != nullptr;
        float alpha = mix * entry->alpha;
        for (std::size_t i = 0; i < timelines.size(); ++i) {
            const Timeline& timeline = *timelines[i];
            // `mixing` is tested first because markShared, which sizes sharedWithMix_, runs when
            // there is an entry to mix from.
            MixBlend timelineBlend = mixing && blend == MixBlend::Setup && entry->sharedWithMix_[i]
                                         ? MixBlend::Current
                                         : blend;
            timeline.apply(skeleton, time, alpha, timelineBlend);
        }
        // From now on setCurrent treats this entry as shown and blends from it.
        entry->applied_ = true;

        fireEvents(*entry, entry->trackTime);
    }
    drain();
    return applied;
}

// eventsUpTo_ only moves forward here, so a second apply without an update finds upTo equal to it
// and reports nothing twice. Both bounds are unwrapped track times, which is why collect is also
// given the duration and loop.
void AnimationState::fireEvents(TrackEntry& entry, float upTo) {
    if (upTo <= entry.eventsUpTo_) {
        return;
    }
    firedEvents_.clear();
    entry.animation().events().collect(entry.eventsUpTo_, upTo, entry.animation().duration(),
                                       entry.loop, firedEvents_);
    for (const SkeletonEvent* event : firedEvents_) {
        notify(Notice::Kind::Event, &entry, event);
    }
    entry.eventsUpTo_ = upTo;
}

}  // namespace maros

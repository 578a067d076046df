/*
 * Keeps the mix durations as a flat list of ordered pairs, searched from the front and matched by
 * animation address. The name overload resolves both names first and then shares the pointer
 * overload's path.
 */
#include "engine/skeleton/AnimationStateData.h"

#include "engine/skeleton/SkeletonData.h"

namespace maros {

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)) {}

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* fromAnimation = data_->findAnimation(from);
    const Animation* toAnimation = data_->findAnimation(to);
    if (fromAnimation == nullptr || toAnimation == nullptr) {
        return false;
    }
    setMix(*fromAnimation, *toAnimation, seconds);
    return true;
}

// A pair is stored once: setting it again overwrites its seconds. Direction counts, so walk to run
// and run to walk are separate entries.
void AnimationStateData::setMix(const Animation& from, const Animation& to, float seconds) {
    for (Entry& entry : entries_) {
        if (entry.from == &from && entry.to == &to) {
            entry.seconds = seconds;
            return;
        }
    }
    entries_.push_back(Entry{&from, &to, seconds});
}

float AnimationStateData::getMix(const Animation* from, const Animation& to) const {
    if (from == nullptr) {
        return 0.0f;
    }
    // A listed 0 is returned as it is and does not fall back to defaultMix.
    for (const Entry& entry : entries_) {
        if (entry.from == from && entry.to == &to) {
            return entry.seconds;
        }
    }
    return defaultMix;
}

}  // namespace maros

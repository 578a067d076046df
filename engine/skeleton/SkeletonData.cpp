/*
 * Finds a skeleton's parts by name with a linear scan that gives the first exact match or null, as
 * a pointer into the skeleton's own list, valid only while that list is unchanged.
 */
#include "engine/skeleton/SkeletonData.h"

namespace maros {

namespace {

// Needs a name data member; Skin and Animation have a name() method instead, so their lookups loop
// themselves.
template <class List>
auto findNamed(const List& list, std::string_view name) -> decltype(&list.front()) {
    for (const auto& item : list) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

const BoneData* SkeletonData::findBone(std::string_view name) const {
    return findNamed(bones, name);
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
    return findNamed(slots, name);
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const Skin& skin : skins) {
        if (skin.name() == name) {
            return &skin;
        }
    }
    return nullptr;
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
    return findNamed(events, name);
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& animation : animations) {
        if (animation.name() == name) {
            return &animation;
        }
    }
    return nullptr;
}

}  // namespace maros

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace maros {

class Atlas;

// A skeleton as read from its file: the setup pose, skins, events and animations, each list in
// file order. Immutable once read, and shared by every posed skeleton made from it.
struct SkeletonData {
    std::string hash;
    float width = 0.0f;  // bounds of the setup pose, at the load scale
    float height = 0.0f;
    std::string imagesPath;
    float scale = 1.0f;  // the load scale every length and position was multiplied by

    std::vector<BoneData> bones;  // a parent always comes before its children
    std::vector<SlotData> slots;  // in setup draw order
    std::vector<Skin> skins;
    std::vector<EventData> events;
    std::vector<Animation> animations;

    // Keeps the regions the attachments point into alive.
    std::shared_ptr<const Atlas> atlas;

    const BoneData* findBone(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Skin* defaultSkin() const { return findSkin("default"); }
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
};

}  // namespace maros

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/Color.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace maros {

class Attachment;
class Skin;
struct SkeletonData;

// One posed instance of skeleton data: bones, slots, draw order, the skin worn, flips and tint.
// Skeleton space has y up; world transforms include x, y and the flips, so with flipY true
// the pose comes out upright in a y-down display.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // The first bone; nullptr for a skeleton without bones.
    Bone* rootBone() { return bones_.empty() ? nullptr : &bones_.front(); }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);
    int findSlotIndex(std::string_view name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, setup attachments (looked up in the skin worn, then the default skin) and
    // the setup draw order.
    void setSlotsToSetupPose();

    const Skin* skin() const { return skin_; }
    // Wears the skin. Slots showing an attachment of the old skin take the new skin's
    // attachment of the same name; with no skin worn before, slots take their setup
    // attachments. False (and nothing changes) when there is no skin of that name.
    bool setSkin(std::string_view name);
    void setSkin(const Skin* skin);

    // The attachment of that name for the slot in the skin worn, else in the default skin.
    const Attachment* getAttachment(int slot, std::string_view name) const;
    // False when the slot or the attachment does not exist; an empty name clears the slot.
    bool setAttachment(std::string_view slot, std::string_view name);

    void updateWorldTransform();

    float x = 0.0f;  // skeleton-space offset of the root, at the load scale
    float y = 0.0f;
    bool flipX = false;
    bool flipY = false;
    Color color;  // tint multiplying every slot's colour

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
};

}  // namespace maros

/*
 * Switches a slot's attachment at keys, looking each name up through the skeleton when it is
 * applied. Names run parallel to the base's keys, so both are added together in addFrame.
 */
#include "engine/skeleton/AttachmentTimeline.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/SlotData.h"

namespace maros {

void AttachmentTimeline::addFrame(float time, std::string attachmentName) {
    addKey(time, CurveType::Stepped);
    names_.push_back(std::move(attachmentName));
}

// alpha is ignored because an attachment cannot be partly shown. Before the first key, only a
// Setup blend touches the slot; otherwise it keeps its present attachment.
void AttachmentTimeline::apply(Skeleton& skeleton, float time, float, MixBlend blend) const {
    int key = findKey(time);
    if (key < 0) {
        if (blend == MixBlend::Setup) {
            setToSetup(skeleton);
        }
        return;
    }
    Slot& slot = skeleton.slots()[target()];
    slot.attachment = names_[key].empty() ? nullptr : skeleton.getAttachment(target(), names_[key]);
}

void AttachmentTimeline::setToSetup(Skeleton& skeleton) const {
    Slot& slot = skeleton.slots()[target()];
    const std::string& name = slot.data().attachmentName;
    slot.attachment = name.empty() ? nullptr : skeleton.getAttachment(target(), name);
}

}  // namespace maros

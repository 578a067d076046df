/*
 * Holds one pose of shared skeleton data and computes the bones' world transforms from it.
 * Construction creates bones and slots in the data's order, so an index means the same in both,
 * then applies the setup pose. Skins and attachments are plain pointers that the skeleton does not
 * own. Changes to bones, flips or the offset reach the world values only when updateWorldTransform
 * runs.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace maros {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float cosDeg(float degrees) {
    return std::cos(degrees * kDegrees);
}
float sinDeg(float degrees) {
    return std::sin(degrees * kDegrees);
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    for (const BoneData& bone : data_->bones) {
        bones_.emplace_back(bone);
    }
    slots_.reserve(data_->slots.size());
    for (const SlotData& slot : data_->slots) {
        slots_.emplace_back(slot);
    }
    // Sized first because the setup pose writes the draw order by index.
    drawOrder_.resize(slots_.size());
    setToSetupPose();
}

Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& bone : bones_) {
        if (bone.data().name == name) {
            return &bone;
        }
    }
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    int index = findSlotIndex(name);
    return index < 0 ? nullptr : &slots_[index];
}

int Skeleton::findSlotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].data().name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) {
        bone.setToSetupPose();
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data().color;
        const std::string& name = slot.data().attachmentName;
        // The lookup depends on the skin worn, so the same setup name can give a different
        // attachment after setSkin. A name found in no skin leaves the slot empty.
        slot.attachment = name.empty() ? nullptr : getAttachment(static_cast<int>(i), name);
        drawOrder_[i] = static_cast<int>(i);
    }
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = data_->findSkin(name);
    if (skin == nullptr) {
        return false;
    }
    setSkin(skin);
    return true;
}

// Passing nullptr takes the skin off but leaves the slots' attachments as they are. The pointer is
// kept, so the skin must outlive its use here.
void Skeleton::setSkin(const Skin* skin) {
    if (skin == skin_) {
        return;
    }
    if (skin != nullptr) {
        if (skin_ != nullptr) {
            for (const Skin::Entry& entry : skin_->entries()) {
                Slot& slot = slots_[entry.slot];
                // Comparing pointers leaves alone slots that have since been given something else.
                // Where the new skin lacks the name, the old attachment stays.
                if (slot.attachment == entry.attachment.get()) {
                    if (const Attachment* replacement =
                            skin->getAttachment(entry.slot, entry.name)) {
                        slot.attachment = replacement;
                    }
                }
            }
        } else {
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                const std::string& setupName = slots_[i].data().attachmentName;
                if (!setupName.empty()) {
                    if (const Attachment* attachment =
                            skin->getAttachment(static_cast<int>(i), setupName)) {
                        slots_[i].attachment = attachment;
                    }
                }
            }
        }
    }
    // Assigned last, since the loop above still reads the old skin's entries.
    skin_ = skin;
}

const Attachment* Skeleton::getAttachment(int slot, std::string_view name) const {
    if (skin_ != nullptr) {
        if (const Attachment* attachment = skin_->getAttachment(slot, name)) {
            return attachment;
        }
    }
    if (const Skin* fallback = data_->defaultSkin()) {
        return fallback->getAttachment(slot, name);
    }
    return nullptr;
}

bool Skeleton::setAttachment(std::string_view slot, std::string_view name) {
    int index = findSlotIndex(slot);
    if (index < 0) {
        return false;
    }
    if (name.empty()) {
        slots_[index].attachment = nullptr;
        return true;
    }
    // Looked up before the slot is touched, so a failed call keeps the current attachment.
    const Attachment* attachment = getAttachment(index, name);
    if (attachment == nullptr) {
        return false;
    }
    slots_[index].attachment = attachment;
    return true;
}

// Goes through the bones once, in order. A parent must come before its children in bones_, or a
// child would use the parent's transform from the previous update. The columns (a, c) and (b, d)
// are the bone's x and y axes in skeleton space.
void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) {
        const BoneData& data = bone.data();
        // The y axis stands 90 degrees ahead of the x axis; unequal shears change the angle
        // between them.
        float rotationY = bone.rotation + 90.0f + bone.shearY;
        float la = cosDeg(bone.rotation + bone.shearX) * bone.scaleX;
        float lb = cosDeg(rotationY) * bone.scaleY;
        float lc = sinDeg(bone.rotation + bone.shearX) * bone.scaleX;
        float ld = sinDeg(rotationY) * bone.scaleY;

        if (data.parent < 0) {
            // Roots take the flips here, and children inherit them through the parent's matrix.
            // With flipX, a bone x of 5 and a skeleton x of 10 give worldX 5.
            float sx = flipX ? -1.0f : 1.0f;
            float sy = flipY ? -1.0f : 1.0f;
            bone.a = la * sx;
            bone.b = lb * sx;
            bone.c = lc * sy;
            bone.d = ld * sy;
            bone.worldX = bone.x * sx + x;
            bone.worldY = bone.y * sy + y;
            continue;
        }

        const Bone& parent = bones_[data.parent];
        float pa = parent.a;
        float pb = parent.b;
        float pc = parent.c;
        float pd = parent.d;
        // The position follows the parent's full transform in every mode; the modes differ only in
        // the axes.
        bone.worldX = pa * bone.x + pb * bone.y + parent.worldX;
        bone.worldY = pc * bone.x + pd * bone.y + parent.worldY;

        switch (data.transformMode) {
            case TransformMode::Normal:
                bone.a = pa * la + pb * lc;
                bone.b = pa * lb + pb * ld;
                bone.c = pc * la + pd * lc;
                bone.d = pc * lb + pd * ld;
                // Skips the flips after the switch, which the parent's matrix already carries.
                continue;
            case TransformMode::OnlyTranslation:
                bone.a = la;
                bone.b = lb;
                bone.c = lc;
                bone.d = ld;
                break;
            case TransformMode::NoRotationOrReflection: {
                // The parent's scale and shear without its rotation: rebuild a reflection-free
                // parent basis and take the parent's angle off the bone's own.
                float s = pa * pa + pc * pc;
                float parentAngle;
                if (s > 0.0001f) {
                    // The absolute determinant drops any reflection. Dividing by the squared
                    // length of the x axis sizes the new y axis so that the parent's area is kept.
                    s = std::fabs(pa * pd - pb * pc) / s;
                    pb = pc * s;
                    pd = pa * s;
                    parentAngle = std::atan2(pc, pa) / kDegrees;
                } else {
                    // The parent's x axis has almost no length, so its angle is derived from the y
                    // axis instead.
                    pa = 0.0f;
                    pc = 0.0f;
                    parentAngle = 90.0f - std::atan2(pd, pb) / kDegrees;
                }
                // For an unscaled parent at 30 degrees and a bone at 50, rx is 20; the basis turns
                // it by 30 again, so the bone keeps its 50.
                float rx = bone.rotation + bone.shearX - parentAngle;
                float ry = bone.rotation + bone.shearY - parentAngle + 90.0f;
                la = cosDeg(rx) * bone.scaleX;
                lb = cosDeg(ry) * bone.scaleY;
                lc = sinDeg(rx) * bone.scaleX;
                ld = sinDeg(ry) * bone.scaleY;
                // Subtracted because pb holds the rebuilt y axis's x component with its sign
                // reversed.
                bone.a = pa * la - pb * lc;
                bone.b = pa * lb - pb * ld;
                bone.c = pc * la + pd * lc;
                bone.d = pc * lb + pd * ld;
                break;
            }
            case TransformMode::NoScale:
            case TransformMode::NoScaleOrReflection: {
                // The parent's rotation as a unit basis, then the bone's own scale and shear.
                float cosine = cosDeg(bone.rotation);
                float sine = sinDeg(bone.rotation);
                // The bone's x direction as the parent's matrix carries it. Normalising removes
                // the parent's scale, and the length test avoids dividing by nearly zero.
                float za = pa * cosine + pb * sine;
                float zc = pc * cosine + pd * sine;
                float length = std::sqrt(za * za + zc * zc);
                if (length > 0.00001f) {
                    za /= length;
                    zc /= length;
                }
                // The y axis is rebuilt at a right angle to x, which also discards the parent's
                // shear.
                float perpendicular = std::atan2(zc, za) + std::numbers::pi_v<float> / 2;
                float zb = std::cos(perpendicular);
                float zd = std::sin(perpendicular);
                // Rotation is already in the z axes, so only shear and scale remain to be applied.
                la = cosDeg(bone.shearX) * bone.scaleX;
                lb = cosDeg(90.0f + bone.shearY) * bone.scaleY;
                lc = sinDeg(bone.shearX) * bone.scaleX;
                ld = sinDeg(90.0f + bone.shearY) * bone.scaleY;
                // A negative determinant means the parent is mirrored, which NoScale keeps. The
                // other mode mirrors only when exactly one flip is set, as two flips together
                // amount to a half turn.
                bool mirrored = data.transformMode == TransformMode::NoScale
                                    ? pa * pd - pb * pc < 0.0f
                                    : flipX != flipY;
                if (mirrored) {
                    zb = -zb;
                    zd = -zd;
                }
                bone.a = za * la + zb * lc;
                bone.b = za * lb + zb * ld;
                bone.c = zc * la + zd * lc;
                bone.d = zc * lb + zd * ld;
                // The x axis came through the parent's matrix, flips included, so flipping again
                // below would undo them.
                continue;
            }
        }
        // Modes that drop the parent's basis still take the skeleton's flips.
        if (flipX) {
            bone.a = -bone.a;
            bone.b = -bone.b;
        }
        if (flipY) {
            bone.c = -bone.c;
            bone.d = -bone.d;
        }
    }
}

}  // namespace maros

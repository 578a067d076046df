/*
 * Drives one pair of bone values, chosen by the timeline's kind, from keyed x y pairs. apply takes
 * the keyed pair from valueAt, combines it with the setup pose into a target, and moves the bone
 * toward that target by alpha. Member pointers let the three kinds share this code.
 */
#include "engine/skeleton/BoneVectorTimeline.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"

namespace maros {

namespace {

// The pair of pose values a timeline kind drives, in the bone and in its setup pose.
struct Fields {
    float Bone::*x;
    float Bone::*y;
    float BoneData::*setupX;
    float BoneData::*setupY;
};

Fields fieldsOf(TimelineKind kind) {
    switch (kind) {
        case TimelineKind::Scale:
            return {&Bone::scaleX, &Bone::scaleY, &BoneData::scaleX, &BoneData::scaleY};
        case TimelineKind::Shear:
            return {&Bone::shearX, &Bone::shearY, &BoneData::shearX, &BoneData::shearY};
        default:
            return {&Bone::x, &Bone::y, &BoneData::x, &BoneData::y};
    }
}

}  // namespace

void BoneVectorTimeline::addFrame(float time, float x, float y, CurveType curve, float cx1,
                                  float cy1, float cx2, float cy2) {
    addKey(time, curve, cx1, cy1, cx2, cy2);
    values_.push_back(x);
    values_.push_back(y);
}

void BoneVectorTimeline::valueAt(float time, float& x, float& y) const {
    Position at = position(time);
    if (at.key < 0) {
        // The neutral key: times 1 or plus 0 leaves the setup value, so before the first key the
        // target is the setup pose.
        x = y = kind() == TimelineKind::Scale ? 1.0f : 0.0f;
        return;
    }
    x = values_[2 * at.key];
    y = values_[2 * at.key + 1];
    // position gives a percent above 0 only when a later key exists, so reading the next pair
    // stays inside values_.
    if (at.percent > 0.0f) {
        x += (values_[2 * at.key + 2] - x) * at.percent;
        y += (values_[2 * at.key + 3] - y) * at.percent;
    }
}

// With a setup scale of 2 and a key of 1.5 the target is 3; a Setup blend at alpha 0.5 gives 2 +
// (3 - 2) * 0.5 = 2.5. Other blends start from the bone's present value, so the result depends on
// what was applied before.
void BoneVectorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.bones()[target()];
    const BoneData& setup = bone.data();
    float kx;
    float ky;
    valueAt(time, kx, ky);
    Fields fields = fieldsOf(kind());
    float setupX = setup.*fields.setupX;
    float setupY = setup.*fields.setupY;
    // Scale keys multiply the setup pose; translate and shear keys add to it.
    bool scales = kind() == TimelineKind::Scale;
    float targetX = scales ? setupX * kx : setupX + kx;
    float targetY = scales ? setupY * ky : setupY + ky;
    float fromX = blend == MixBlend::Setup ? setupX : bone.*fields.x;
    float fromY = blend == MixBlend::Setup ? setupY : bone.*fields.y;
    bone.*fields.x = fromX + (targetX - fromX) * alpha;
    bone.*fields.y = fromY + (targetY - fromY) * alpha;
}

void BoneVectorTimeline::setToSetup(Skeleton& skeleton) const {
    Bone& bone = skeleton.bones()[target()];
    Fields fields = fieldsOf(kind());
    bone.*fields.x = bone.data().*fields.setupX;
    bone.*fields.y = bone.data().*fields.setupY;
}

}  // namespace maros

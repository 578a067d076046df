#include "engine/skeleton/BoneVectorTimeline.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"

namespace maros {

void BoneVectorTimeline::addFrame(float time, float x, float y, CurveType curve, float cx1,
                                  float cy1, float cx2, float cy2) {
    addKey(time, curve, cx1, cy1, cx2, cy2);
    values_.push_back(x);
    values_.push_back(y);
}

void BoneVectorTimeline::valueAt(float time, float& x, float& y) const {
    Position at = position(time);
    if (at.key < 0) {
        x = y = kind() == TimelineKind::Scale ? 1.0f : 0.0f;
        return;
    }
    x = values_[2 * at.key];
    y = values_[2 * at.key + 1];
    if (at.percent > 0.0f) {
        x += (values_[2 * at.key + 2] - x) * at.percent;
        y += (values_[2 * at.key + 3] - y) * at.percent;
    }
}

void BoneVectorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.bones()[target()];
    const BoneData& setup = bone.data();
    float kx;
    float ky;
    valueAt(time, kx, ky);
    float* fieldX;
    float* fieldY;
    float targetX;
    float targetY;
    float setupX;
    float setupY;
    switch (kind()) {
        case TimelineKind::Scale:
            fieldX = &bone.scaleX;
            fieldY = &bone.scaleY;
            setupX = setup.scaleX;
            setupY = setup.scaleY;
            targetX = setupX * kx;
            targetY = setupY * ky;
            break;
        case TimelineKind::Shear:
            fieldX = &bone.shearX;
            fieldY = &bone.shearY;
            setupX = setup.shearX;
            setupY = setup.shearY;
            targetX = setupX + kx;
            targetY = setupY + ky;
            break;
        default:
            fieldX = &bone.x;
            fieldY = &bone.y;
            setupX = setup.x;
            setupY = setup.y;
            targetX = setupX + kx;
            targetY = setupY + ky;
            break;
    }
    float fromX = blend == MixBlend::Setup ? setupX : *fieldX;
    float fromY = blend == MixBlend::Setup ? setupY : *fieldY;
    *fieldX = fromX + (targetX - fromX) * alpha;
    *fieldY = fromY + (targetY - fromY) * alpha;
}

void BoneVectorTimeline::setToSetup(Skeleton& skeleton) const {
    Bone& bone = skeleton.bones()[target()];
    const BoneData& setup = bone.data();
    switch (kind()) {
        case TimelineKind::Scale:
            bone.scaleX = setup.scaleX;
            bone.scaleY = setup.scaleY;
            break;
        case TimelineKind::Shear:
            bone.shearX = setup.shearX;
            bone.shearY = setup.shearY;
            break;
        default:
            bone.x = setup.x;
            bone.y = setup.y;
            break;
    }
}

}  // namespace maros

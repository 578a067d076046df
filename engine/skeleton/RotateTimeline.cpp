/*
 * Keys a bone's rotation and blends it into the current pose. Angles are stored parallel to the
 * base class's keys, and differences go through wrapDegrees so that both interpolation and mixing
 * turn the short way.
 */
#include "engine/skeleton/RotateTimeline.h"

#include <cmath>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"

namespace maros {

float RotateTimeline::wrapDegrees(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 340
    // becomes -20.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees < -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

void RotateTimeline::addFrame(float time, float angle, CurveType curve, float cx1, float cy1,
                              float cx2, float cy2) {
    addKey(time, curve, cx1, cy1, cx2, cy2);
    angles_.push_back(angle);
}

float RotateTimeline::angleAt(float time) const {
    Position at = position(time);
    if (at.key < 0) {
        return 0.0f;
    }
    float angle = angles_[at.key];
    if (at.percent > 0.0f) {
        // A fraction above 0 means a next key exists. Halfway from 10 to 350 gives 10 - 20 * 0.5 =
        // 0.
        angle += wrapDegrees(angles_[at.key + 1] - angle) * at.percent;
    }
    return angle;
}

void RotateTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.bones()[target()];
    float setup = bone.data().rotation;
    float keyed = setup + angleAt(time);
    float from = blend == MixBlend::Setup ? setup : bone.rotation;
    bone.rotation = from + wrapDegrees(keyed - from) * alpha;
}

void RotateTimeline::setToSetup(Skeleton& skeleton) const {
    Bone& bone = skeleton.bones()[target()];
    bone.rotation = bone.data().rotation;
}

}  // namespace maros

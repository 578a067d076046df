#pragma once

#include <vector>

#include "engine/skeleton/CurveTimeline.h"

namespace maros {

// A bone's translation, scale or shear (the kind), keyed as x y pairs: translation and shear
// are added to the setup values, scale multiplies the setup scale.
class BoneVectorTimeline : public CurveTimeline {
  public:
    // kind is Translate, Scale or Shear.
    BoneVectorTimeline(TimelineKind kind, int bone) : CurveTimeline(kind, bone) {}

    void addFrame(float time, float x, float y, CurveType curve, float cx1 = 0, float cy1 = 0,
                  float cx2 = 1, float cy2 = 1);
    // The keyed pair at time (before the first key: 0 0, or 1 1 for scale).
    void valueAt(float time, float& x, float& y) const;

    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
    void setToSetup(Skeleton& skeleton) const override;

  private:
    std::vector<float> values_;  // x y per key
};

}  // namespace maros

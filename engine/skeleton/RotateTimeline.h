#pragma once

#include <vector>

#include "engine/skeleton/CurveTimeline.h"

namespace maros {

// A bone's rotation, keyed as degrees added to its setup rotation. Between two keys the angle
// turns the short way round.
class RotateTimeline : public CurveTimeline {
  public:
    explicit RotateTimeline(int bone) : CurveTimeline(TimelineKind::Rotate, bone) {}

    void addFrame(float time, float angle, CurveType curve, float cx1 = 0, float cy1 = 0,
                  float cx2 = 1, float cy2 = 1);
    // Keyed offset from the setup rotation at time, in degrees.
    float angleAt(float time) const;

    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
    void setToSetup(Skeleton& skeleton) const override;

    // An angle difference brought into -180..180.
    static float wrapDegrees(float degrees);

  private:
    std::vector<float> angles_;
};

}  // namespace maros

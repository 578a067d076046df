#pragma once

#include <vector>

#include "engine/skeleton/CurveTimeline.h"

namespace maros {

// The order in which slots are drawn, switched at each key.
class DrawOrderTimeline : public CurveTimeline {
  public:
    DrawOrderTimeline() : CurveTimeline(TimelineKind::DrawOrder, 0) {}

    // order lists every slot index, back to front; empty means the setup order.
    void addFrame(float time, std::vector<int> order);

    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
    void setToSetup(Skeleton& skeleton) const override;

  private:
    std::vector<std::vector<int>> orders_;
};

}  // namespace maros

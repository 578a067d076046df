/*
 * Declares the timeline that fades a slot's colour between keys, using the base class for key
 * times and curves.
 */
#pragma once

#include <vector>

#include "engine/display/Color.h"
#include "engine/skeleton/CurveTimeline.h"

namespace maros {

// A slot's colour, keyed as absolute RGBA values.
class ColorTimeline : public CurveTimeline {
  public:
    explicit ColorTimeline(int slot) : CurveTimeline(TimelineKind::Color, slot) {}

    void addFrame(float time, const Color& color, CurveType curve, float cx1 = 0, float cy1 = 0,
                  float cx2 = 1, float cy2 = 1);

    void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
    void setToSetup(Skeleton& skeleton) const override;

  private:
    // One colour per key, in the order of the base's keys; addFrame has to extend both.
    std::vector<Color> colors_;
};

}  // namespace maros

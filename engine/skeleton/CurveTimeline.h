#pragma once

#include <vector>

#include "engine/skeleton/Timeline.h"

namespace maros {

// The easing of each segment between two keys.
enum class CurveType { Linear, Stepped, Bezier };

// A timeline whose keys sit at times and whose segments are linear, stepped or a cubic bezier
// from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2), x being the segment's
// time fraction and y its value fraction.
class CurveTimeline : public Timeline {
  public:
    // Keys are added in time order; the curve given with a key shapes the segment after it.
    void addKey(float time, CurveType curve, float cx1 = 0, float cy1 = 0, float cx2 = 1,
                float cy2 = 1);

    int keyCount() const { return static_cast<int>(times_.size()); }
    const std::vector<float>& times() const { return times_; }

    // The last key whose time is <= time, or -1 before the first key.
    int findKey(float time) const;
    // Value fraction 0..1 for the time fraction 0..1 of the segment after key.
    float curvePercent(int key, float percent) const;

    // Evaluates a bezier easing (control points as above) at time fraction x, 0..1.
    static float bezier(float cx1, float cy1, float cx2, float cy2, float x);

  protected:
    using Timeline::Timeline;

    // Key index and value fraction within its segment for time; key -1 before the first key,
    // fraction 0 on or after the last key.
    struct Position {
        int key;
        float percent;
    };
    Position position(float time) const;

  private:
    struct Curve {
        CurveType type;
        float cx1, cy1, cx2, cy2;
    };
    std::vector<float> times_;
    std::vector<Curve> curves_;
};

}  // namespace maros

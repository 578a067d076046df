/*
 * Holds key times with the curve leading out of each key, and turns a time into a key index plus
 * an eased fraction toward the next key. Derived timelines use that position to index their own
 * values.
 */
#include "engine/skeleton/CurveTimeline.h"

#include <algorithm>
#include <cmath>

namespace maros {

// Clamping the control x values keeps x(t) monotonic, which bezier relies on. The y values stay
// free, so a curve may overshoot.
void CurveTimeline::addKey(float time, CurveType curve, float cx1, float cy1, float cx2,
                           float cy2) {
    times_.push_back(time);
    curves_.push_back(
        Curve{curve, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2});
}

// Needs times in ascending order. With keys at 0, 1 and 2, time 1 gives key 1 and a time below 0
// gives -1; of equal times the last key wins.
int CurveTimeline::findKey(float time) const {
    auto after = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(after - times_.begin()) - 1;
}

float CurveTimeline::bezier(float cx1, float cy1, float cx2, float cy2, float x) {
    if (x <= 0.0f) {
        return 0.0f;
    }
    if (x >= 1.0f) {
        return 1.0f;
    }
    // x(t) rises monotonically for control x in 0..1: solve x(t) = x by Newton steps kept
    // inside a shrinking bracket (bisection where a step would leave it), then take y(t).
    auto coordinate = [](float p1, float p2, float t) {
        float u = 1.0f - t;
        return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
    };
    auto slope = [](float p1, float p2, float t) {
        float u = 1.0f - t;
        return 3.0f * u * u * p1 + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (1.0f - p2);
    };
    float lo = 0.0f;
    float hi = 1.0f;
    float t = x;
    for (int i = 0; i < 16; ++i) {
        float error = coordinate(cx1, cx2, t) - x;
        if (std::fabs(error) < 1e-6f) {
            break;
        }
        if (error < 0.0f) {
            lo = t;
        } else {
            hi = t;
        }
        float d = slope(cx1, cx2, t);
        // On a nearly flat slope, lo - 1 falls outside the bracket on purpose, which forces the
        // bisection below.
        float next = d > 1e-6f ? t - error / d : lo - 1.0f;
        t = next > lo && next < hi ? next : 0.5f * (lo + hi);
    }
    return coordinate(cy1, cy2, t);
}

float CurveTimeline::curvePercent(int key, float percent) const {
    const Curve& curve = curves_[key];
    switch (curve.type) {
        case CurveType::Linear:
            return percent;
        case CurveType::Stepped:
            return 0.0f;
        case CurveType::Bezier:
            return bezier(curve.cx1, curve.cy1, curve.cx2, curve.cy2, percent);
    }
    return percent;
}

CurveTimeline::Position CurveTimeline::position(float time) const {
    int key = findKey(time);
    // Before the first key and from the last key on there is nothing to blend toward, so the
    // percent is 0.
    if (key < 0 || key + 1 >= keyCount()) {
        return {key, 0.0f};
    }
    float start = times_[key];
    float span = times_[key + 1] - start;
    // Keys at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25 before the curve is applied.
    float percent = span > 0.0f ? (time - start) / span : 0.0f;
    return {key, curvePercent(key, std::clamp(percent, 0.0f, 1.0f))};
}

}  // namespace maros

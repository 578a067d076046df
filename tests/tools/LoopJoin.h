#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

namespace maros {

// Judges whether a looping sound joins without a click: across the wrap from its last frame
// to its first, the step (level change) and the change of step (slope change) must look like
// those around it. Each is compared with the largest of its kind within `window` frames on
// either side of the join, so a loud, bright loop may step further than a soft, dark one.
class LoopJoin {
  public:
    struct Result {
        double step = 0, stepLimit = 0;
        double bend = 0, bendLimit = 0;
        bool ok() const { return step <= stepLimit && bend <= bendLimit; }
        std::string describe() const {
            return "step " + std::to_string(step) + " (limit " + std::to_string(stepLimit) +
                   "), slope change " + std::to_string(bend) + " (limit " +
                   std::to_string(bendLimit) + ")";
        }
    };

    // `sample(i)` gives frame i of one channel, 0 <= i < frames, in any unit.
    static Result judge(const std::function<double(std::size_t)>& sample, std::size_t frames,
                        std::size_t window, double margin = 1.5, double floor = 0.0) {
        auto wrapped = [&](long i) {
            const long n = static_cast<long>(frames);
            return sample(static_cast<std::size_t>(((i % n) + n) % n));
        };
        auto step = [&](long i) { return std::abs(wrapped(i + 1) - wrapped(i)); };
        auto bend = [&](long i) {
            return std::abs(wrapped(i + 1) - 2 * wrapped(i) + wrapped(i - 1));
        };
        Result r;
        const long last = static_cast<long>(frames) - 1;
        r.step = step(last);
        r.bend = std::max(bend(last), bend(0));
        double maxStep = 0, maxBend = 0;
        const long w = static_cast<long>(window);
        for (long k = 2; k <= w; ++k) {
            maxStep = std::max({maxStep, step(last - k), step(k)});
            maxBend = std::max({maxBend, bend(last - k), bend(k)});
        }
        r.stepLimit = margin * maxStep + floor;
        r.bendLimit = margin * maxBend + floor;
        return r;
    }
};

}  // namespace maros

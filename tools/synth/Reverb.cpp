/*
 * Adds a decaying stereo room to a signal. For each side, apply() sends the input through eight
 * combs in parallel, which make the decaying echoes, and their sum through four all-passes in
 * series, which thicken them. Delay lines are built afresh for each side and call, so no tail
 * carries over from an earlier signal.
 */
#include "tools/synth/Reverb.h"

#include <algorithm>
#include <vector>

#include "tools/synth/Signal.h"

namespace maros {
namespace {

// A delay line that feeds its output back through a one-pole low-pass, so high notes die sooner
// than low ones. The low-pass has unity gain at zero frequency, so feedback must stay below 1 for
// the echoes to decay.
class Comb {
  public:
    Comb(int length, float feedback, float damping)
        : line_(length), feedback_(feedback), damping_(damping) {}
    float process(float x) {
        const float y = line_[index_];
        store_ = y * (1.0f - damping_) + store_ * damping_;
        line_[index_] = x + store_ * feedback_;
        index_ = (index_ + 1) % line_.size();
        return y;
    }

  private:
    std::vector<float> line_;
    float feedback_, damping_;
    float store_ = 0.0f;
    std::size_t index_ = 0;
};

// Turns one impulse into -1 at once, then 1, 0.5, 0.25 and so on, spaced by the line length.
class AllPass {
  public:
    explicit AllPass(int length) : line_(length) {}
    float process(float x) {
        const float delayed = line_[index_];
        const float y = delayed - x;
        line_[index_] = x + delayed * 0.5f;
        index_ = (index_ + 1) % line_.size();
        return y;
    }

  private:
    std::vector<float> line_;
    std::size_t index_ = 0;
};

}  // namespace

void Reverb::apply(Signal& signal, float wet, float dry, float tailSeconds) const {
    constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr int kAllPasses[4] = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    // Clamping keeps feedback between 0.7 and 0.98, short of endless ringing; a room of 0.5 gives
    // 0.84.
    const float feedback = 0.7f + 0.28f * std::clamp(room_, 0.0f, 1.0f);
    const float damping = 0.4f * std::clamp(damping_, 0.0f, 1.0f);

    const std::size_t inFrames = signal.frames();
    Signal out(2, inFrames + framesOf(tailSeconds));
    for (int side = 0; side < 2; ++side) {
        std::vector<Comb> combs;
        std::vector<AllPass> passes;
        for (int length : kCombs) {
            // The right side's lines are 23 frames longer, 1139 against 1116 for the first, so
            // even a mono input gets differing sides.
            combs.emplace_back(length + side * kSpread, feedback, damping);
        }
        for (int length : kAllPasses) {
            passes.emplace_back(length + side * kSpread);
        }
        // A mono input feeds channel 0 to both sides.
        const int from = std::min(side, signal.channels() - 1);
        for (std::size_t n = 0; n < out.frames(); ++n) {
            const float x = n < inFrames ? signal.at(n, from) : 0.0f;
            float acc = 0.0f;
            for (Comb& c : combs) {
                // Feedback builds up level: at 0.84 a steady input grows 6.25 times per comb, 50
                // times over eight, and 0.015 brings that to 0.75.
                acc += c.process(x * 0.015f);
            }
            for (AllPass& a : passes) {
                acc = a.process(acc);
            }
            out.at(n, side) = wet * acc + (n < inFrames ? dry * x : 0.0f);
        }
    }
    // Replaced only now, because both sides read the original input.
    signal = std::move(out);
}

}  // namespace maros

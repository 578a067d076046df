/*
 * Synthesises one plucked note from a seeded noise burst circulating in a delay line. render()
 * first tunes the loop, then shapes the burst for brightness and picking point, runs the loop for
 * the held time plus the release, and finally colours and fades the result. koto() and shamisen()
 * supply its parameters, and equal arguments with an equal seed repeat the same burst.
 */
#include "tools/synth/Pluck.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Biquad.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Signal.h"

namespace maros {

Pluck::Params Pluck::koto() {
    Params p;
    p.decaySeconds = 3.0f;
    p.damping = 0.14f;
    p.pickPosition = 0.22f;
    p.excitationCutoff = 5000.0f;
    p.body = 4.0f;
    return p;
}

Pluck::Params Pluck::shamisen() {
    Params p;
    p.decaySeconds = 1.2f;
    p.damping = 0.06f;
    p.pickPosition = 0.08f;
    p.excitationCutoff = 9000.0f;
    // `body` stays at its default 0, so render() skips the body peaks here, as it skips the buzz
    // stage for koto().
    p.buzz = 0.35f;
    return p;
}

std::vector<float> Pluck::render(float hz, float seconds, const Params& params,
                                 std::uint64_t seed) {
    hz = std::clamp(hz, 20.0f, 5000.0f);
    const double period = static_cast<double>(kSampleRate) / hz;
    // Loop delay = line length + 1 (the symmetric 3-tap filter) + d (the all-pass).
    const int line = std::max(2, static_cast<int>(std::floor(period - 1.0 - 0.1)));
    const double d = period - 1.0 - line;
    const float c = static_cast<float>((1.0 - d) / (1.0 + d));
    // Applied once per period: 3 s at 200 Hz is 600 trips of -0.1 dB, together -60 dB.
    const float loopGain = std::pow(10.0f, -3.0f / (params.decaySeconds * hz));
    // The loop filter's gain at the highest frequency is 1 - 4a, which reaches zero at 0.25 and
    // would turn negative above it.
    const float a = std::clamp(params.damping, 0.0f, 0.25f);

    Noise noise(seed);
    std::vector<float> ring(line);
    Biquad soften(Biquad::Type::LowPass, params.excitationCutoff, 0.707f);
    for (int i = 0; i < line; ++i) {
        ring[i] = soften.process(noise.white());
    }
    // Picking at a fraction of the string cancels the harmonics with a node there.
    const int pick = std::clamp(static_cast<int>(params.pickPosition * line), 1, line - 1);
    std::vector<float> excited(line);
    float mean = 0.0f;
    for (int i = 0; i < line; ++i) {
        // Needs a pick of at least 1, since an offset of 0 would subtract the burst from itself
        // and leave silence.
        excited[i] = ring[i] - ring[(i + line - pick) % line];
        mean += excited[i];
    }
    // The loop filter passes a constant offset unchanged, so it would linger; the circular
    // difference already sums to nearly zero, and this removes the rounding remainder.
    mean /= line;
    for (int i = 0; i < line; ++i) {
        ring[i] = excited[i] - mean;
    }

    const std::size_t held = framesOf(seconds);
    const std::size_t release = framesOf(params.releaseMs / 1000.0f);
    std::vector<float> out(held + release);
    float prev1 = 0.0f, prev2 = 0.0f, apIn = 0.0f, apOut = 0.0f;
    int index = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const float y = ring[index];
        out[n] = y;
        // The weights are symmetric about prev1, so the delay is exactly one sample at every
        // frequency, the 1 counted in the tuning.
        const float filtered = a * y + (1.0f - 2.0f * a) * prev1 + a * prev2;
        prev2 = prev1;
        prev1 = y;
        const float ap = c * filtered + apIn - c * apOut;
        apIn = filtered;
        apOut = ap;
        // Overwrites the slot just read; it comes round again after `line` samples.
        ring[index] = loopGain * ap;
        index = (index + 1) % line;
    }

    if (params.buzz > 0.0f) {
        Biquad band(Biquad::Type::BandPass, 2600.0f, 1.5f);
        Biquad low(Biquad::Type::HighPass, 900.0f, 0.707f);
        for (float& s : out) {
            const float buzzing = band.process(std::tanh(5.0f * s) - 0.8f * s);
            // `low` is a high-pass: 35 % of the string goes through it and 65 % stays whole, which
            // thins the bass under the added buzz.
            s = low.process(s) * 0.35f + s * 0.65f + params.buzz * buzzing;
        }
    }
    if (params.body > 0.0f) {
        Biquad low(Biquad::Type::Peak, 200.0f, 1.2f, params.body);
        Biquad mid(Biquad::Type::Peak, 420.0f, 1.5f, params.body * 0.7f);
        for (float& s : out) {
            s = mid.process(low.process(s));
        }
    }
    // Comes after the filters so that their ringing is faded too. The gain falls from 1 along a
    // half cosine, and a release of zero frames skips the loop.
    for (std::size_t i = 0; i < release; ++i) {
        const float t = static_cast<float>(i) / release;
        out[held + i] *= 0.5f * (1.0f + std::cos(t * 3.14159265f));
    }
    return out;
}

}  // namespace maros

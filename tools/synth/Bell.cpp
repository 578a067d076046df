/*
 * Synthesises one bell stroke by adding up decaying sine partials from a table chosen by the kind
 * of bell. All partials are summed into one buffer, which is then faded at the end and scaled to a
 * peak of 1. Because the scaling comes last, the amplitudes in a table matter only relative to one
 * another.
 */
#include "tools/synth/Bell.h"

#include <cmath>
#include <numbers>

#include "tools/synth/Signal.h"

namespace maros {
namespace {

struct Partial {
    float ratio;
    float amp;
    float decay;  // fraction of the stroke's length to fall by 1/e
};

}  // namespace

std::vector<float> Bell::render(Kind kind, float hz, float seconds) {
    std::vector<Partial> partials;
    // Frequency ratio of each partial's twin. At 440 Hz, 1.0015 puts the twin at 440.66 Hz, a beat
    // about every 1.5 s.
    float beat = 1.0015f;
    switch (kind) {
        case Kind::Rin:
            partials = {{1.0f, 1.0f, 0.45f},
                        {2.71f, 0.55f, 0.25f},
                        {5.15f, 0.3f, 0.12f},
                        {8.43f, 0.15f, 0.06f}};
            break;
        case Kind::Furin:
            partials = {{1.0f, 1.0f, 0.3f},
                        {2.76f, 0.45f, 0.15f},
                        {5.40f, 0.25f, 0.08f},
                        {8.93f, 0.12f, 0.05f}};
            beat = 1.004f;
            break;
        case Kind::Chime:
            partials = {{1.0f, 1.0f, 0.35f},
                        {2.0f, 0.35f, 0.2f},
                        {3.01f, 0.18f, 0.12f},
                        {4.17f, 0.1f, 0.07f}};
            beat = 1.002f;
            break;
        case Kind::Temple:
            // The first partial lies an octave below hz and decays slowest, so it outlasts the
            // struck tone.
            partials = {{0.5f, 0.7f, 0.6f},   {1.0f, 1.0f, 0.4f},  {1.19f, 0.5f, 0.3f},
                        {1.56f, 0.35f, 0.2f}, {2.0f, 0.3f, 0.15f}, {2.74f, 0.15f, 0.1f}};
            beat = 1.003f;
            break;
    }
    std::vector<float> out(framesOf(seconds));
    const std::size_t attack = framesOf(0.002);
    constexpr double twoPi = 2.0 * std::numbers::pi;
    for (const Partial& p : partials) {
        const float f = hz * p.ratio;
        // Partials near or above half the sample rate would alias; the margin also leaves room for
        // the slightly higher twin.
        if (f >= 0.45f * kSampleRate) {
            continue;
        }
        // Decay scales with the stroke: a 4 s Rin has a time constant of 1.8 s for its fundamental
        // and 0.24 s for its top partial.
        const float decay = p.decay * seconds;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = static_cast<double>(n) / kSampleRate;
            const float env = std::exp(-static_cast<float>(t) / decay) *
                              (n < attack ? static_cast<float>(n) / attack : 1.0f);
            out[n] += p.amp * env *
                      static_cast<float>(0.65 * std::sin(twoPi * f * t) +
                                         0.35 * std::sin(twoPi * f * beat * t));
        }
    }
    // An exponential never reaches zero (a Rin's fundamental is still at about 11% here), so the
    // last 50 ms, or all of a shorter stroke, ramps down to avoid a click.
    const std::size_t fade = std::min(out.size(), framesOf(0.05));
    for (std::size_t i = 0; i < fade; ++i) {
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::abs(s));
    }
    // The buffer stays silent if every partial was skipped, and must not be divided by zero.
    if (peak > 0.0f) {
        for (float& s : out) {
            s /= peak;
        }
    }
    return out;
}

}  // namespace maros

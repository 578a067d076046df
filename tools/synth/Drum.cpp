/*
 * Synthesises each drum hit as a mono buffer in the same order: modes() lays down decaying sines,
 * addNoise() adds filtered noise for the stroke, and fadeOut() brings the end to zero. The drums
 * differ in their mode tables, pitch bend and noise colour; the taiko also passes through a
 * saturating curve. Randomness comes only from a generator seeded per call.
 */
#include "tools/synth/Drum.h"

#include <cmath>
#include <numbers>

#include "tools/synth/Biquad.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Signal.h"

namespace maros {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One partial: its frequency as a multiple of the drum's pitch, and its amplitude at the start.
struct Mode {
    float ratio;
    float amp;
    float decay;  // seconds to fall by 1/e
};

// Modes that start at `bend` times their pitch and settle within `bendSeconds`.
std::vector<float> modes(float hz, const std::vector<Mode>& list, float seconds, float bend,
                         float bendSeconds) {
    std::vector<float> out(framesOf(seconds));
    for (const Mode& m : list) {
        double phase = 0.0;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const float t = static_cast<float>(n) / kSampleRate;
            // The bend's excess decays exponentially: 72 Hz with a bend of 1.45 starts at 104.4 Hz
            // and is near 84 Hz after one bendSeconds. Phase is summed sample by sample, so the
            // moving pitch causes no jumps.
            const float f = hz * m.ratio * (1.0f + (bend - 1.0f) * std::exp(-t / bendSeconds));
            phase += f / kSampleRate;
            out[n] += m.amp * std::exp(-t / m.decay) * std::sin(kTwoPi * static_cast<float>(phase));
        }
    }
    return out;
}

// The filter is taken by value, so each burst has its own state, while the generator is shared and
// runs on into the next burst.
void addNoise(std::vector<float>& out, Noise& noise, Biquad filter, float amp, float decay) {
    for (std::size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        out[n] += amp * std::exp(-t / decay) * filter.process(noise.white());
    }
}

// Works backwards from the last sample, which is multiplied by 0. Buffers shorter than the fade,
// even empty ones, are handled by the min.
void fadeOut(std::vector<float>& out, float ms) {
    const std::size_t k = std::min(out.size(), framesOf(ms / 1000.0f));
    for (std::size_t i = 0; i < k; ++i) {
        out[out.size() - 1 - i] *= static_cast<float>(i) / k;
    }
}

}  // namespace

std::vector<float> Drum::taiko(float hz, float strength, std::uint64_t seed) {
    Noise noise(seed);
    auto out = modes(
        hz,
        {{1.0f, 1.0f, 0.45f}, {1.58f, 0.35f, 0.22f}, {2.13f, 0.22f, 0.15f}, {2.65f, 0.12f, 0.09f}},
        1.6f, 1.45f, 0.035f);
    // A 12 ms burst gives the stroke its attack; the darker, longer one below it fills out the
    // body.
    addNoise(out, noise, Biquad(Biquad::Type::LowPass, 1400.0f, 0.8f), 0.45f, 0.012f);
    addNoise(out, noise, Biquad(Biquad::Type::LowPass, 180.0f, 0.7f), 0.9f, 0.18f);
    for (float& s : out) {
        // Strength acts inside the tanh, so harder hits get denser as well as louder. The division
        // maps 1 to 1 at strength 1 and caps the output near 1.13.
        s = std::tanh(1.4f * strength * s) / std::tanh(1.4f);
    }
    fadeOut(out, 60.0f);
    return out;
}

std::vector<float> Drum::rim(std::uint64_t seed) {
    Noise noise(seed);
    // A bend of 1 keeps the pitch fixed; bendSeconds must still be non-zero because modes()
    // divides by it.
    auto out = modes(1250.0f, {{1.0f, 0.5f, 0.02f}, {1.71f, 0.3f, 0.012f}}, 0.12f, 1.0f, 0.01f);
    addNoise(out, noise, Biquad(Biquad::Type::BandPass, 2400.0f, 1.2f), 1.2f, 0.008f);
    fadeOut(out, 10.0f);
    return out;
}

std::vector<float> Drum::shime(float hz, std::uint64_t seed) {
    Noise noise(seed);
    auto out = modes(hz, {{1.0f, 0.8f, 0.09f}, {1.59f, 0.4f, 0.05f}, {2.14f, 0.25f, 0.03f}}, 0.35f,
                     1.12f, 0.01f);
    addNoise(out, noise, Biquad(Biquad::Type::BandPass, 3000.0f, 0.9f), 0.9f, 0.01f);
    fadeOut(out, 20.0f);
    return out;
}

std::vector<float> Drum::tsuzumi(float hz, std::uint64_t seed) {
    Noise noise(seed);
    // The player squeezes the ropes after the hit, so the pitch rises rather than falls.
    auto out = modes(hz, {{1.0f, 1.0f, 0.16f}, {2.02f, 0.25f, 0.06f}}, 0.6f, 0.82f, 0.06f);
    addNoise(out, noise, Biquad(Biquad::Type::BandPass, 1800.0f, 1.0f), 0.3f, 0.006f);
    fadeOut(out, 30.0f);
    return out;
}

std::vector<float> Drum::kane(float hz, std::uint64_t seed) {
    Noise noise(seed);
    // The last mode lies 1.3% above the first, so the two beat: about 17.6 times a second at 1350
    // Hz.
    auto out = modes(hz,
                     {{1.0f, 0.6f, 0.12f},
                      {2.32f, 0.5f, 0.09f},
                      {3.87f, 0.4f, 0.06f},
                      {5.61f, 0.3f, 0.04f},
                      {1.013f, 0.4f, 0.11f}},
                     0.5f, 1.0f, 0.01f);
    addNoise(out, noise, Biquad(Biquad::Type::HighPass, 4000.0f, 0.7f), 0.4f, 0.005f);
    fadeOut(out, 30.0f);
    return out;
}

std::vector<float> Drum::hyoshigi(std::uint64_t seed) {
    Noise noise(seed);
    auto out = modes(1850.0f, {{1.0f, 0.9f, 0.035f}, {2.41f, 0.45f, 0.02f}, {3.9f, 0.2f, 0.012f}},
                     0.2f, 1.0f, 0.01f);
    addNoise(out, noise, Biquad(Biquad::Type::BandPass, 3200.0f, 1.5f), 0.8f, 0.004f);
    fadeOut(out, 15.0f);
    return out;
}

}  // namespace maros

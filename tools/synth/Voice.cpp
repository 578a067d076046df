/*
 * Renders a voice sample by sample: a phase counter shapes the pulses, filtered noise joins them,
 * and the sum passes through four band-pass filters side by side before level, growl and
 * saturation are applied. Pitch, level and vowel are read from the contour once per control block
 * and held in between. Jitter, breath and growl all draw from one seeded noise source, so adding
 * or moving a draw changes what a given seed sounds like.
 */
#include "tools/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Biquad.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Signal.h"

namespace maros {
namespace {

// Needs at least one point, in rising order of time. Before the first point and after the last,
// that point's values hold.
Voice::Point sample(const std::vector<Voice::Point>& contour, float time) {
    if (contour.size() == 1 || time <= contour.front().time) {
        return contour.front();
    }
    for (std::size_t i = 1; i < contour.size(); ++i) {
        const Voice::Point& b = contour[i];
        if (time <= b.time) {
            const Voice::Point& a = contour[i - 1];
            const float span = std::max(b.time - a.time, 1e-6f);
            const float u = (time - a.time) / span;
            // Smoothstep has zero slope at both ends, so the glide has no corner at a point: u =
            // 0.25 gives w of about 0.16.
            const float w = u * u * (3.0f - 2.0f * u);
            auto mixf = [w](float x, float y) { return x + (y - x) * w; };
            return {time,
                    a.f0 * std::pow(b.f0 / a.f0, w),
                    mixf(a.level, b.level),
                    {mixf(a.vowel.f1, b.vowel.f1), mixf(a.vowel.f2, b.vowel.f2),
                     mixf(a.vowel.f3, b.vowel.f3), mixf(a.vowel.f4, b.vowel.f4)}};
        }
    }
    return contour.back();
}

}  // namespace

std::vector<float> Voice::render(const Params& params, std::uint64_t seed) {
    std::vector<float> out(framesOf(params.seconds));
    // An empty contour gives silence of the full length, not an empty result.
    if (params.contour.empty() || out.empty()) {
        return out;
    }
    Noise noise(seed);
    Biquad formants[4];
    Biquad aspiration(Biquad::Type::HighPass, 600.0f, 0.7f);
    constexpr float amps[4] = {1.0f, 0.6f, 0.3f, 0.15f};
    constexpr float widths[4] = {90.0f, 110.0f, 160.0f, 220.0f};
    constexpr std::size_t kControl = 32;  // frames between formant updates

    double phase = 0.0;
    float periodJitter = 0.0f;
    long pulseCount = 0;
    float prevPulse = 0.0f;
    Point now = params.contour.front();
    // The limits keep both divisors of the flow curve, rise and oq - rise, above zero.
    const float oq = std::clamp(params.openQuotient, 0.2f, 0.9f);
    for (std::size_t n = 0; n < out.size(); ++n) {
        // Updates come about every 0.7 ms, and frame 0 is included so that the filters are set
        // before their first sample.
        if (n % kControl == 0) {
            now = sample(params.contour, static_cast<float>(n) / out.size());
            const float fs[4] = {now.vowel.f1, now.vowel.f2, now.vowel.f3, now.vowel.f4};
            for (int k = 0; k < 4; ++k) {
                const float f = fs[k] * params.formantScale;
                // Centre over bandwidth: both carry formantScale, so the sharpness stays the same
                // for any creature, 800 / 90 or about 8.9 for the first formant of kA.
                formants[k].set(Biquad::Type::BandPass, f, f / (widths[k] * params.formantScale));
            }
        }
        const float f0 = now.f0 * (1.0f + periodJitter);
        phase += f0 / kSampleRate;
        if (phase >= 1.0) {
            // Keeping the remainder stops the pitch from being rounded to whole frames. Jitter is
            // drawn only here, so it holds for a whole cycle.
            phase -= 1.0;
            ++pulseCount;
            periodJitter = params.jitter * noise.white();
        }
        // Rosenberg glottal flow: rise over 2/3 of the open phase, fall over the rest.
        const float p = static_cast<float>(phase);
        // With oq = 0.6 the flow rises until 0.396 of the period, falls until 0.6 and is zero for
        // the rest.
        const float rise = oq * 0.66f;
        float flow = 0.0f;
        if (p < rise) {
            flow = 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * p / rise));
        } else if (p < oq) {
            flow = std::cos(std::numbers::pi_v<float> * 0.5f * (p - rise) / (oq - rise));
        }
        // Weakening every second pulse makes the wave repeat only every two periods, which is
        // heard as an octave below.
        if (params.subharmonic > 0.0f && (pulseCount & 1)) {
            flow *= 1.0f - params.subharmonic;
        }
        // Lip radiation differentiates the flow.
        const float pulse = (flow - prevPulse) * (kSampleRate / (4.0f * std::max(f0, 40.0f)));
        prevPulse = flow;
        // The noise swells with the flow, but a share of 0.3 remains while the flow is zero.
        const float breathNoise = aspiration.process(noise.white()) * (0.3f + flow);
        const float source = pulse + params.breath * 4.0f * breathNoise;
        float voice = 0.0f;
        for (int k = 0; k < 4; ++k) {
            voice += amps[k] * formants[k].process(source);
        }
        float level = now.level;
        if (params.growlHz > 0.0f) {
            const float t = static_cast<float>(n) / kSampleRate;
            const float rough =
                0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * params.growlHz * t +
                                       0.8f * noise.white());
            level *= 1.0f - params.growlDepth * rough;
        }
        float s = voice * level;
        if (params.drive > 0.0f) {
            // The divisor maps an input of 1 back to 1 whatever the drive.
            s = std::tanh(params.drive * s) / std::tanh(params.drive);
        }
        out[n] = s;
    }
    // Both ends reach exactly zero, which avoids clicks. In a sound shorter than 15 ms the two
    // ramps overlap and multiply.
    const std::size_t fade = std::min(out.size(), framesOf(0.015));
    for (std::size_t i = 0; i < fade; ++i) {
        out[i] *= static_cast<float>(i) / fade;
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return out;
}

}  // namespace maros

/*
 * Renders one flute note sample by sample. Each frame works out a frequency from glide and
 * vibrato, advances a running phase with it, shapes the tone with an envelope and adds filtered
 * noise from the seeded generator. The note takes the held time plus the release, so the result is
 * longer than `seconds`.
 */
#include "tools/synth/Flute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Biquad.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Signal.h"

namespace maros {

std::vector<float> Flute::render(float hz, float seconds, const Params& params,
                                 std::uint64_t seed) {
    const std::size_t held = framesOf(seconds);
    const std::size_t release = framesOf(params.releaseMs / 1000.0f);
    // At least one frame, because attack and glide are divisors below. Release may be zero: the
    // loop then ends at `held` and never divides by it.
    const std::size_t attack = std::max<std::size_t>(1, framesOf(params.attackMs / 1000.0f));
    const std::size_t glide = std::max<std::size_t>(1, framesOf(params.glideMs / 1000.0f));
    std::vector<float> out(held + release);
    Noise noise(seed);
    Biquad breathBand(Biquad::Type::BandPass, hz, 6.0f);
    Biquad hiss(Biquad::Type::BandPass, std::min(hz * 4.0f, 9000.0f), 1.0f);
    Biquad chiff(Biquad::Type::BandPass, std::min(hz * 2.0f, 9000.0f), 2.0f);
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        float f = hz;
        if (params.glideFrom > 0.0f && n < glide) {
            const float g = static_cast<float>(n) / glide;
            // A smoothstep on a logarithmic pitch scale. From 220 to 440 Hz, halfway gives 220 *
            // 2^0.5, about 311 Hz.
            f = params.glideFrom * std::pow(hz / params.glideFrom, g * g * (3 - 2 * g));
        }
        // Vibrato is absent for 0.25 s and reaches full depth at 0.65 s.
        const float vibratoIn = std::clamp((t - 0.25f) / 0.4f, 0.0f, 1.0f);
        f *= 1.0f + params.vibratoDepth * vibratoIn * std::sin(twoPi * params.vibratoHz * t);
        // Phase counts cycles and is accumulated, so a changing frequency bends the pitch without
        // a jump. Dropping whole cycles keeps it precise and leaves the harmonics at 2p and 3p
        // unaffected.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        const float p = twoPi * static_cast<float>(phase);
        float tone =
            std::sin(p) + params.harmonics * (0.35f * std::sin(2 * p) + 0.12f * std::sin(3 * p));
        float env;
        if (n < attack) {
            const float x = static_cast<float>(n) / attack;
            env = 0.5f * (1.0f - std::cos(x * std::numbers::pi_v<float>));
        } else if (n < held) {
            env = 1.0f - 0.08f * std::min(1.0f, (t - params.attackMs / 1000.0f) / 2.0f);
        } else {
            const float x = static_cast<float>(n - held) / release;
            env = 0.92f * 0.5f * (1.0f + std::cos(x * std::numbers::pi_v<float>));
        }
        const float w = noise.white();
        const float breath =
            params.breath * (3.0f * breathBand.process(w) + 0.5f * hiss.process(w));
        // The chiff falls to 37% in 25 ms. It is added outside `env`, so it is heard while the
        // tone is still rising.
        const float chiffEnv = std::exp(-static_cast<float>(n) / (0.025f * kSampleRate));
        const float burst = params.breath * 2.0f * chiffEnv * chiff.process(w);
        out[n] = env * (0.8f * tone + breath) + burst * (n < held ? 1.0f : 0.0f);
    }
    return out;
}

}  // namespace maros

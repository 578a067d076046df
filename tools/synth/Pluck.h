#pragma once

#include <cstdint>
#include <vector>

namespace maros {

// A plucked string by the Karplus-Strong method: a delay line filled with a noise burst and
// fed back through a damping filter. The loop's total delay (line, filter and a fractional
// all-pass) equals the period, so the pitch is exact to a small fraction of a cent.
class Pluck {
  public:
    struct Params {
        float decaySeconds = 2.5f;   // time for the fundamental to fall by 60 dB
        float damping = 0.12f;       // 0 (bright, metallic) .. 0.25 (dull); loop filter weight
        float pickPosition = 0.18f;  // 0..0.5 of the string from the bridge; shapes the tone
        float excitationCutoff = 6000.0f;  // Hz; a softer pick has a lower cutoff
        float buzz = 0.0f;                 // shamisen "sawari": level of the buzzing overtone band
        float body = 0.0f;        // koto body resonance, in dB of boost near 200 and 420 Hz
        float releaseMs = 40.0f;  // damping when the note ends
    };

    static Params koto();
    static Params shamisen();

    // One note of `hz` (20 Hz .. 5 kHz) lasting `seconds` before its release, roughly within ±1.
    static std::vector<float> render(float hz, float seconds, const Params& params,
                                     std::uint64_t seed);
};

}  // namespace maros

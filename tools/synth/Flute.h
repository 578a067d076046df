#pragma once

#include <cstdint>
#include <vector>

namespace maros {

// A bamboo flute (shinobue, shakuhachi): a sine with a few soft harmonics, delayed vibrato,
// breath noise around the note and a breathy chiff at the attack.
class Flute {
  public:
    struct Params {
        float vibratoHz = 5.2f;
        float vibratoDepth = 0.007f;  // fraction of the frequency
        float breath = 0.12f;         // noise level against the tone
        float harmonics = 0.25f;      // 0 pure .. 1 reedy
        float attackMs = 70.0f;
        float releaseMs = 140.0f;
        float glideFrom = 0.0f;  // Hz to slide from at the start (0: none)
        float glideMs = 90.0f;
    };

    // One note of `hz` held for `seconds` before its release, peak near 1.
    static std::vector<float> render(float hz, float seconds, const Params& params,
                                     std::uint64_t seed);
};

}  // namespace maros

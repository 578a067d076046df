#pragma once

#include <cstdint>
#include <vector>

namespace maros {

// A short vocal sound by formant synthesis: a glottal pulse train (Rosenberg pulses) with
// aspiration noise, shaped by four parallel formant resonators that glide between vowels.
// Monster timbres add growl (amplitude roughness), period doubling, jitter and drive.
class Voice {
  public:
    struct Vowel {
        float f1, f2, f3, f4;  // Hz, of an adult male voice
    };
    static constexpr Vowel kA{800, 1200, 2500, 3500};
    static constexpr Vowel kI{300, 2300, 3000, 3700};
    static constexpr Vowel kU{350, 1300, 2300, 3500};
    static constexpr Vowel kE{500, 1900, 2500, 3600};
    static constexpr Vowel kO{500, 850, 2500, 3500};

    struct Point {
        float time;   // 0..1 of the sound's length
        float f0;     // Hz
        float level;  // 0..1
        Vowel vowel;
    };

    struct Params {
        float seconds = 0.5f;
        std::vector<Point> contour;  // at least one point; interpolated in time
        float formantScale = 1.0f;   // 1 male, ~1.18 female, below 1 a bigger creature
        float breath = 0.05f;        // aspiration noise against the pulses
        float jitter = 0.01f;        // random period change per cycle, fraction
        float growlHz = 0.0f;        // amplitude roughness rate (0: none)
        float growlDepth = 0.0f;     // 0..1
        float subharmonic = 0.0f;    // 0..1: every other pulse weakened (period doubling)
        float drive = 0.0f;          // 0: clean; above: tanh saturation for a rasp
        float openQuotient = 0.6f;   // fraction of each period the glottis is open
    };

    static std::vector<float> render(const Params& params, std::uint64_t seed);
};

}  // namespace maros

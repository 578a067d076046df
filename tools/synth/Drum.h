#pragma once

#include <cstdint>
#include <vector>

namespace maros {

// Japanese drums and small percussion, each a sum of decaying modes and shaped noise.
// Every hit starts at silence and decays to silence; peaks are near 1 at strength 1.
class Drum {
  public:
    // The big drum (nagado-daiko): `hz` is the skin's fundamental, typically 50..110 Hz.
    static std::vector<float> taiko(float hz, float strength, std::uint64_t seed);
    // A rim or stick click on the taiko ("ka").
    static std::vector<float> rim(std::uint64_t seed);
    // The high, tight rope-tuned drum (shime-daiko), 300..500 Hz.
    static std::vector<float> shime(float hz, std::uint64_t seed);
    // The hourglass drum (kotsuzumi) "pon", with its pitch bend.
    static std::vector<float> tsuzumi(float hz, std::uint64_t seed);
    // The small hand gong (atarigane, "chan-chiki"), 900..2000 Hz.
    static std::vector<float> kane(float hz, std::uint64_t seed);
    // Wooden clappers (hyoshigi).
    static std::vector<float> hyoshigi(std::uint64_t seed);
};

}  // namespace maros

#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Signal.h"

namespace maros {

// Models of outdoor sound. Beds are stationary stereo noise of a given length (render them
// longer than the loop and crossfade); calls are mono one-shot events to be placed and folded.
class Nature {
  public:
    // Gusting wind: band-limited noise whose band and level follow slow random gusts.
    // `strength` 0..1 raises level and brightness; `whistle` 0..1 adds a singing resonance.
    static Signal wind(std::size_t frames, std::uint64_t seed, float strength, float whistle);
    // Rain: a hiss of many drops and their individual ticks; `intensity` 0..1.
    static Signal rain(std::size_t frames, std::uint64_t seed, float intensity);
    // A quiet night or forest air: low rumble and faint leaves.
    static Signal air(std::size_t frames, std::uint64_t seed, float level);
    // A chorus of cicadas (minmin-zemi and abura-zemi) at several places.
    static Signal cicadas(std::size_t frames, std::uint64_t seed);

    // One chirp train of a bell cricket (suzumushi), carrier `hz` about 4..5 kHz.
    static std::vector<float> cricket(float hz, std::uint64_t seed);
    // One croak of a frog, `hz` its pulse colour, 300..900 Hz.
    static std::vector<float> frog(float hz, std::uint64_t seed);
    // A crow's call of 2 to 4 caws.
    static std::vector<float> crow(std::uint64_t seed);
    // A distant canine howl rising and falling over about 3 s.
    static std::vector<float> howl(std::uint64_t seed);
    // A small songbird's phrase of quick chirps.
    static std::vector<float> chirps(std::uint64_t seed);
    // The bush warbler's "hoo-hokekyo".
    static std::vector<float> warbler(std::uint64_t seed);
    // A cuckoo-like two-note call far away.
    static std::vector<float> cuckoo(std::uint64_t seed);
    // A drop falling from leaves into a puddle.
    static std::vector<float> drip(std::uint64_t seed);
    // Distant thunder, about 5 s.
    static std::vector<float> thunder(std::uint64_t seed);
};

}  // namespace maros

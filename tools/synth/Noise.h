#pragma once

#include <cstdint>

namespace maros {

// A deterministic random source for rendering (SplitMix64), the same on every platform and
// compiler, so a recipe renders the same file everywhere. Also shapes noise: white, pink
// (about -3 dB per octave) and brown (-6 dB per octave), each roughly within ±1.
class Noise {
  public:
    explicit Noise(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double unit();
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // A whole number from lo to hi, both included.
    int pick(int lo, int hi);
    bool chance(double probability) { return unit() < probability; }

    float white();
    float pink();
    float brown();

  private:
    std::uint64_t state_;
    float pinkState_[7] = {};
    float brownState_ = 0.0f;
};

}  // namespace maros

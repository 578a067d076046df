#pragma once

namespace maros {

// A second-order filter section (RBJ cookbook forms), direct form I. Frequencies in Hz, q > 0.
// Coefficients may be changed between samples (formant sweeps) without resetting the state.
class Biquad {
  public:
    enum class Type { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };

    Biquad() = default;
    Biquad(Type type, float frequency, float q, float gainDb = 0.0f) {
        set(type, frequency, q, gainDb);
    }

    // The band-pass form has a peak gain of 1 at the centre frequency.
    void set(Type type, float frequency, float q, float gainDb = 0.0f);
    float process(float x);
    void reset();

  private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace maros

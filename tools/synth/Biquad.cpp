/*
 * Filters a signal one sample at a time with a second-order section. set turns type, frequency, q
 * and gain into five coefficients; process applies them to the new sample and the last two inputs
 * and outputs. That history belongs to one signal, so channels need separate filters, and reset
 * clears it before an unrelated signal. set leaves the history alone.
 */
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Signal.h"

namespace maros {

void Biquad::set(Type type, float frequency, float q, float gainDb) {
    // Staying below half the sample rate keeps sin(w), and so alpha, positive, which stability
    // depends on.
    const float nyquistSafe = std::clamp(frequency, 10.0f, 0.49f * kSampleRate);
    const float w = 2.0f * std::numbers::pi_v<float> * nyquistSafe / kSampleRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    // This is the square root of the linear gain, because numerator and denominator each
    // contribute one factor: +6 dB gives 1.41 and a boost of about 2. At 0 dB the peak and shelf
    // types pass the signal unchanged; the first three types ignore it.
    const float a = std::pow(10.0f, gainDb / 40.0f);
    float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Peak:
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        case Type::LowShelf: {
            const float s = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) - (a - 1) * cw + s), b1 = 2 * a * ((a - 1) - (a + 1) * cw),
            b2 = a * ((a + 1) - (a - 1) * cw - s);
            a0 = (a + 1) + (a - 1) * cw + s, a1 = -2 * ((a - 1) + (a + 1) * cw),
            a2 = (a + 1) + (a - 1) * cw - s;
            break;
        }
        case Type::HighShelf: {
            const float s = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) + (a - 1) * cw + s), b1 = -2 * a * ((a - 1) + (a + 1) * cw),
            b2 = a * ((a + 1) + (a - 1) * cw - s);
            a0 = (a + 1) - (a - 1) * cw + s, a1 = 2 * ((a - 1) - (a + 1) * cw),
            a2 = (a + 1) - (a - 1) * cw - s;
            break;
        }
    }
    // Dividing by a0 here lets process do without a sixth coefficient.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first; otherwise both would hold the newest sample.
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return y;
}

void Biquad::reset() {
    x1_ = x2_ = y1_ = y2_ = 0.0f;
}

}  // namespace maros

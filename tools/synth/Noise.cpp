/*
 * Draws repeatable random numbers from one 64-bit counter state and filters them into coloured
 * noise. The other methods take their randomness from next(), directly or through unit() and
 * white(), so one extra draw shifts every value after it. pink() and brown() keep separate filter
 * memories but share that stream.
 */
#include "tools/synth/Noise.h"

namespace maros {

std::uint64_t Noise::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Noise::unit() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result
    // stays below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Noise::pick(int lo, int hi) {
    // An empty or reversed range returns without drawing, so the stream does not advance.
    if (hi <= lo) {
        return lo;
    }
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

float Noise::white() {
    return static_cast<float>(unit() * 2.0 - 1.0);
}

float Noise::pink() {
    // Paul Kellet's filter of white noise; the gain keeps it near the range of white noise.
    const float w = white();
    float* b = pinkState_;
    b[0] = 0.99886f * b[0] + w * 0.0555179f;
    b[1] = 0.99332f * b[1] + w * 0.0750759f;
    b[2] = 0.96900f * b[2] + w * 0.1538520f;
    b[3] = 0.86650f * b[3] + w * 0.3104856f;
    b[4] = 0.55000f * b[4] + w * 0.5329522f;
    b[5] = -0.7616f * b[5] - w * 0.0168980f;
    const float out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
    // Set after `out` is summed, so b[6] adds the white value of the previous call.
    b[6] = w * 0.115926f;
    return out * 0.2f;
}

float Noise::brown() {
    // The 0.98 leak pulls the sum back towards zero; a plain running sum would drift away.
    brownState_ = 0.98f * brownState_ + 0.02f * white() * 3.0f;
    return brownState_ * 3.0f;
}

}  // namespace maros

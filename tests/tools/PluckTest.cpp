/*
 * Checks plucked-string notes for pitch, decay and repeatability by measuring the rendered
 * samples. The pitch cases run one note each through Pluck::render, estimate its frequency with
 * measuredHz and compare the two in cents. The other tests compare the loudness of an early and a
 * late stretch, and whole notes rendered from equal and different seeds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/synth/Pluck.h"
#include "tools/synth/Signal.h"

namespace maros {
namespace {

// The fundamental of a steady tone by autocorrelation, refined by a parabola through the
// peak; searched within ±8 % of `expected`.
double measuredHz(const std::vector<float>& s, std::size_t from, std::size_t count,
                  double expected) {
    const double period = kSampleRate / expected;
    // For 1318.5 Hz the period is 33.45 samples, so lags 30 to 37 are tried. The window is narrow
    // enough to keep out the peak at twice the period, which would read an octave low.
    const int lo = static_cast<int>(period * 0.92), hi = static_cast<int>(period * 1.08) + 1;
    auto corr = [&](int lag) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i)
            sum += s[i] * s[i + lag];
        return sum;
    };
    int best = lo;
    for (int lag = lo; lag <= hi; ++lag) {
        if (corr(lag) > corr(best))
            best = lag;
    }
    const double a = corr(best - 1), b = corr(best), c = corr(best + 1);
    // Vertex of the parabola through the three points, in samples from best. With a = 0.8, b = 1.0
    // and c = 0.9 it is 0.5 * -0.1 / -0.3 = 0.17, towards the higher neighbour.
    const double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return kSampleRate / (best + shift);
}

struct PitchCase {
    const char* instrument;
    float hz;
};

// Googletest calls this to show the parameter; otherwise it would print the raw bytes of the
// struct.
void PrintTo(const PitchCase& c, std::ostream* out) {
    *out << c.instrument << " " << c.hz << " Hz";
}

class PluckPitch : public testing::TestWithParam<PitchCase> {};

// Karplus-Strong tunes to whole-sample periods unless the loop's fractional delay is right:
// at 2 kHz a period of 21.05 samples rounded to 21 would be 4 cents sharp, at 1.3 kHz
// 33.45 → 33 almost 24 cents.
TEST_P(PluckPitch, SoundsAtItsFrequencyWithinTwoCents) {
    const PitchCase c = GetParam();
    const auto params = std::string(c.instrument) == "koto" ? Pluck::koto() : Pluck::shamisen();
    const auto note = Pluck::render(c.hz, 0.6f, params, 5);
    const double hz = measuredHz(note, framesOf(0.05), framesOf(0.3), c.hz);
    // An octave has 1200 cents, so the 2 cents allowed are about 0.5 Hz at 440 Hz.
    const double cents = 1200.0 * std::log2(hz / c.hz);
    EXPECT_NEAR(cents, 0.0, 2.0) << "measured " << hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Notes, PluckPitch,
                         testing::Values(PitchCase{"koto", 110.0f}, PitchCase{"koto", 293.66f},
                                         PitchCase{"koto", 440.0f}, PitchCase{"koto", 1318.5f},
                                         PitchCase{"koto", 2093.0f}, PitchCase{"shamisen", 146.8f},
                                         PitchCase{"shamisen", 587.3f},
                                         PitchCase{"shamisen", 1760.0f}));

TEST(PluckDecay, FadesAndEndsSilent) {
    auto p = Pluck::koto();
    p.decaySeconds = 1.0f;
    const auto note = Pluck::render(440.0f, 1.2f, p, 9);
    auto rms = [&](double at) {
        double sum = 0;
        const std::size_t from = framesOf(at);
        // 2205 frames are a twentieth of a second at 44.1 kHz.
        for (std::size_t i = from; i < from + 2205; ++i)
            sum += note[i] * note[i];
        return std::sqrt(sum / 2205);
    };
    EXPECT_LT(rms(1.0), rms(0.05) * 0.1) << "a 1 s decay loses more than 20 dB in a second";
    EXPECT_NEAR(note.back(), 0.0f, 1e-6f);
}

TEST(PluckDeterminism, TheSameSeedMakesTheSameNote) {
    EXPECT_EQ(Pluck::render(330.0f, 0.3f, Pluck::koto(), 4),
              Pluck::render(330.0f, 0.3f, Pluck::koto(), 4));
    // A different seed has to change the note, or a renderer that ignored its seed would pass.
    EXPECT_NE(Pluck::render(330.0f, 0.3f, Pluck::koto(), 4),
              Pluck::render(330.0f, 0.3f, Pluck::koto(), 5));
}

}  // namespace
}  // namespace maros

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/synth/Signal.h"
#include "tools/synth/Voice.h"

namespace maros {
namespace {

// A steady vowel: one contour point, no roughness.
std::vector<float> vowel(const Voice::Vowel& v, float f0, float formantScale = 1.0f) {
    Voice::Params p;
    p.seconds = 0.6f;
    p.contour = {{0.0f, f0, 1.0f, v}};
    p.formantScale = formantScale;
    p.breath = 0.0f;
    p.jitter = 0.0f;
    return Voice::render(p, 1);
}

// Energy of the harmonics of f0 that fall within [lo, hi] Hz, from the steady middle.
double bandEnergy(const std::vector<float>& s, float f0, float lo, float hi) {
    const std::size_t from = framesOf(0.1), count = framesOf(0.4);
    double total = 0.0;
    for (int k = 1; k * f0 < hi; ++k) {
        const double hz = k * f0;
        if (hz < lo)
            continue;
        double re = 0, im = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            const double w = 2.0 * std::numbers::pi * hz * i / kSampleRate;
            re += s[i] * std::cos(w);
            im += s[i] * std::sin(w);
        }
        total += re * re + im * im;
    }
    return total;
}

// The first formant lies low (about 300 Hz) in "i" and high (about 800 Hz) in "a"; a vowel
// whose resonators were set wrongly would not show it.
TEST(VoiceFormants, FollowTheVowel) {
    const float f0 = 110.0f;
    const auto a = vowel(Voice::kA, f0), i = vowel(Voice::kI, f0);
    EXPECT_GT(bandEnergy(a, f0, 700, 900), 4.0 * bandEnergy(a, f0, 250, 380));
    EXPECT_GT(bandEnergy(i, f0, 250, 380), 4.0 * bandEnergy(i, f0, 700, 900));
}

TEST(VoiceFormants, ScaleWithTheVocalTract) {
    // A smaller tract (a female voice, 1.18) moves the first formant of "a" from ~800 Hz up to
    // ~940 Hz; a creature's large tract (0.6) down to ~480 Hz.
    const float f0 = 80.0f;
    const auto small = vowel(Voice::kA, f0, 1.18f), large = vowel(Voice::kA, f0, 0.6f);
    EXPECT_GT(bandEnergy(small, f0, 860, 1020), 2.0 * bandEnergy(small, f0, 420, 560));
    EXPECT_GT(bandEnergy(large, f0, 420, 560), 2.0 * bandEnergy(large, f0, 860, 1020));
}

TEST(VoicePitch, PulsesAtTheContoursFrequency) {
    const float f0 = 150.0f;
    const auto s = vowel(Voice::kO, f0);
    // The fundamental and its harmonics carry the voice; halfway between them there is little.
    double on = 0, off = 0;
    for (int k = 1; k <= 6; ++k) {
        on += bandEnergy(s, f0 * k, f0 * k - 1, f0 * k + 1);
        off += bandEnergy(s, f0 * (k + 0.5f), f0 * (k + 0.5f) - 1, f0 * (k + 0.5f) + 1);
    }
    EXPECT_GT(on, 100.0 * off);
}

}  // namespace
}  // namespace maros

/*
 * Checks how a Signal is turned into a seamless loop and brought to a level. The loop tests fold a
 * ringing tail onto the start, crossfade a block into its own continuation, and pad a loop with
 * its own end and start. Expected values are worked out by hand from ramps and constants, while
 * the noise tests compare measured levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/synth/Noise.h"
#include "tools/synth/Signal.h"

namespace maros {
namespace {

// Each sample has its own value and none is zero, so a shift by a single frame or a dropped frame
// shows up.
std::vector<float> ramp(std::size_t n) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = 0.001f * static_cast<float>(i + 1);
    return v;
}

TEST(SignalFoldLoop, ANoteCrossingTheLoopPointContinuesAtTheStart) {
    constexpr std::size_t loop = 1000;
    Signal s(2, loop);
    const auto note = ramp(300);
    s.mix(note, loop - 100, 1.0f, 0.0f);  // rings 200 frames past the loop point
    s.mix(note, 50, 0.5f, 0.0f);
    s.foldLoop(loop);
    ASSERT_EQ(s.frames(), loop);
    // A centred note gets cos(pi/4) on each side; times the square root of 2 that makes a gain of
    // 1.
    const float centre = std::numbers::sqrt2_v<float> * std::cos(std::numbers::pi_v<float> / 4);
    for (std::size_t i = 0; i < 200; ++i) {
        // Frame 50 holds the wrapped tail and the second note's start: note[150] + 0.5 * note[0].
        const float own = (i >= 50 && i < 350) ? 0.5f * note[i - 50] : 0.0f;
        EXPECT_FLOAT_EQ(s.at(i, 0), centre * (note[100 + i] + own)) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(s.at(loop - 1, 1), centre * note[99]);
}

TEST(SignalFoldLoop, WrapsTailsLongerThanTheLoopMoreThanOnce) {
    Signal s(1, 0);
    // 25 ones in a loop of 10 cover frames 0 to 4 three times and frames 5 to 9 twice.
    s.mix(std::vector<float>(25, 1.0f), 0);
    s.foldLoop(10);
    ASSERT_EQ(s.frames(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(s.at(i), i < 5 ? 3.0f : 2.0f);
    }
}

TEST(SignalCrossfadeLoop, StartsWhereTheBlockWentOnAndKeepsItsLevel) {
    constexpr std::size_t loop = 44100, fade = 8820;
    Signal s(1, loop + fade);
    Noise noise(3);
    for (std::size_t i = 0; i < s.frames(); ++i)
        s.at(i) = noise.white();
    const Signal original = s;
    ASSERT_TRUE(s.crossfadeLoop(loop, fade));
    ASSERT_EQ(s.frames(), loop);
    // Frame 0 is (nearly) the frame that followed the loop's last one in the original.
    EXPECT_NEAR(s.at(0), original.at(loop), 1e-3f);
    EXPECT_FLOAT_EQ(s.at(loop - 1), original.at(loop - 1));
    // Equal-power crossfade of independent noise: the level through the fade stays put.
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i)
            sum += s.at(i) * s.at(i);
        return std::sqrt(sum / count);
    };
    const double outside = rms(fade, loop - fade);
    // The 2000 frames around the fade's midpoint, where a linear crossfade of independent noise
    // would dip to about 0.71.
    const double middle = rms(fade / 2 - 1000, 2000);
    EXPECT_NEAR(middle / outside, 1.0, 0.1);
}

TEST(SignalCrossfadeLoop, RefusesABlockTooShortForItsFade) {
    Signal s(1, 100);
    // 80 + 40 frames are needed but only 100 exist, so the signal must stay untouched.
    EXPECT_FALSE(s.crossfadeLoop(80, 40));
    EXPECT_EQ(s.frames(), 100u);
}

TEST(SignalWrapContext, SurroundsTheLoopWithItsOwnEndAndStart) {
    Signal s(1, 0);
    s.mix(ramp(10), 0);
    const Signal c = s.withWrapContext(3);
    ASSERT_EQ(c.frames(), 16u);
    const float expected[] = {8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3};
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(c.at(i), 0.001f * expected[i]) << "frame " << i;
    }
}

TEST(SignalLevels, NormaliseRmsStopsAtTheCeiling) {
    Signal s(1, 1000);
    s.at(10) = 1.0f;  // a lone spike: reaching the RMS target would push it far over
    // The spike's RMS is about -30 dB, so the target asks for 10 dB more, but the peak may only
    // reach -3 dB.
    s.normaliseRms(-20.0f, -3.0f);
    EXPECT_NEAR(s.peak(), dbToGain(-3.0f), 1e-5f);
    Signal t(1, 1000);
    // Alternating ±0.5 has equal RMS and peak, so the ceiling does not interfere.
    for (std::size_t i = 0; i < 1000; ++i)
        t.at(i) = (i % 2) ? 0.5f : -0.5f;
    t.normaliseRms(-20.0f, -3.0f);
    EXPECT_NEAR(gainToDb(t.rms()), -20.0f, 0.01f);
}

}  // namespace
}  // namespace maros

/*
 * Synthesises weather, insects, birds and other animals from seeded noise, swept sines and the
 * voice model. The continuous beds take a frame count and fill a stereo signal, mostly with
 * separately seeded noise for each side. The single calls return a mono vector whose length
 * usually depends on values drawn from the seed. Random values are drawn in sequence from one
 * generator, so adding or reordering a draw changes the sounds that follow it for the same seed.
 */
#include "tools/synth/Nature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Biquad.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Voice.h"

namespace maros {
namespace {

// One turn in radians, in double so that long running times keep their phase accuracy.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A smooth random control signal in about [-1, 1]: interpolated random points every
// `seconds`, evaluated per frame.
class Drift {
  public:
    // Two points are drawn at once because a segment needs both of its ends before the first
    // frame.
    Drift(std::uint64_t seed, double seconds) : noise_(seed), step_(framesOf(seconds)) {
        a_ = noise_.white();
        b_ = noise_.white();
    }
    float next() {
        // At the end of a segment the old target becomes the new start, so the curve has no jump.
        if (++n_ >= step_) {
            n_ = 0;
            a_ = b_;
            b_ = noise_.white();
        }
        const float u = static_cast<float>(n_) / step_;
        // Smoothstep: the slope is zero at each random point, so segments also join without a
        // corner. Halfway, u = 0.5 gives w = 0.5.
        const float w = u * u * (3.0f - 2.0f * u);
        return a_ + (b_ - a_) * w;
    }

  private:
    Noise noise_;
    std::size_t step_;
    std::size_t n_ = 0;
    float a_, b_;
};

// Scales both ends of a sound down to zero to avoid clicks; the outermost sample on each side
// becomes exactly 0. Ramps are limited to the sound's length, so short and empty vectors work.
void fade(std::vector<float>& v, float inMs, float outMs) {
    const std::size_t in = std::min(v.size(), framesOf(inMs / 1000.0f));
    const std::size_t out = std::min(v.size(), framesOf(outMs / 1000.0f));
    for (std::size_t i = 0; i < in; ++i)
        v[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i)
        v[v.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Adds `piece` at the end of `out`, followed by `restFrames` of silence.
void appendThenRest(std::vector<float>& out, const std::vector<float>& piece,
                    std::size_t restFrames) {
    // Taken before the resize, since afterwards `size` no longer marks where the piece begins.
    const std::size_t at = out.size();
    out.resize(at + piece.size() + restFrames, 0.0f);
    for (std::size_t i = 0; i < piece.size(); ++i)
        out[at + i] += piece[i];
}

// A sine tone following `hz(t)` and `amp(t)`, t in seconds.
template <class Hz, class Amp>
std::vector<float> tone(double seconds, Hz hz, Amp amp) {
    std::vector<float> out(framesOf(seconds));
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Adds up frequency frame by frame. Computing sin(hz(t) * t) instead would give wrong
        // pitches whenever `hz` changes over time.
        phase += hz(t) / kSampleRate;
        out[n] = static_cast<float>(amp(t) * std::sin(kTwoPi * phase));
    }
    return out;
}

}  // namespace

// Builds each side from a noise body, whose band moves with the gusts, and a narrow whistling
// band. Higher `strength` raises the band and opens the low-pass; `whistle` at 0 removes the
// singing part.
Signal Nature::wind(std::size_t frames, std::uint64_t seed, float strength, float whistle) {
    Signal out(2, frames);
    for (int side = 0; side < 2; ++side) {
        Noise noise(seed * 2 + side);
        // The slow gust's seed leaves out `side`, so both channels swell together, while the
        // faster gusts differ and give width.
        Drift gust(seed * 5 + side, 2.3), slowGust(seed * 7, 6.1), pitch(seed * 11 + side, 3.7);
        Biquad band, low(Biquad::Type::LowPass, 2500.0f + 3000.0f * strength, 0.7f);
        Biquad sing;
        for (std::size_t n = 0; n < frames; ++n) {
            const float g = 0.55f + 0.3f * gust.next() + 0.25f * slowGust.next();
            // Keeps a little wind in the deepest lull.
            const float level = std::max(0.05f, g);
            // Retuning filters is costly, so it happens every 32 frames. Frame 0 is included,
            // which matters because `band` and `sing` have no settings before it. With strength
            // 0.5 and g 0.55 the band sits at 250 + 192.5 + 82.5 = 525 Hz.
            if (n % 32 == 0) {
                band.set(Biquad::Type::BandPass, 250.0f + 700.0f * strength * level + 150.0f * g,
                         0.8f);
                sing.set(Biquad::Type::BandPass, 700.0f + 500.0f * pitch.next() + 300.0f * g,
                         18.0f);
            }
            const float w = noise.pink();
            const float body = band.process(w) * 2.2f + low.process(noise.brown()) * 0.25f;
            // Squaring the level makes the whistle fade faster than the body: at half level it has
            // a quarter of its strength.
            const float singing = whistle * 5.0f * sing.process(w) * level * level;
            out.at(n, side) = level * body + singing;
        }
    }
    return out;
}

Signal Nature::rain(std::size_t frames, std::uint64_t seed, float intensity) {
    Signal out(2, frames);
    for (int side = 0; side < 2; ++side) {
        Noise noise(seed * 3 + side);
        Drift swell(seed * 13 + side, 4.0);
        Biquad high(Biquad::Type::HighPass, 700.0f, 0.7f);
        Biquad hiss(Biquad::Type::BandPass, 4200.0f, 0.6f);
        Biquad low(Biquad::Type::LowPass, 500.0f, 0.7f);
        Biquad tick(Biquad::Type::BandPass, 3000.0f, 4.0f);
        float tickEnv = 0.0f;
        // Expected drops per second on each side, turned into a chance per frame: intensity 0.5
        // gives 260 a second, and even 0 leaves 60.
        const double dropsPerFrame = (60.0 + 400.0 * intensity) / kSampleRate;
        for (std::size_t n = 0; n < frames; ++n) {
            if (noise.chance(dropsPerFrame)) {
                // A new drop replaces the envelope rather than adding to it, so dense rain cannot
                // pile up in level.
                tickEnv = static_cast<float>(noise.range(0.2, 1.0));
                tick.set(Biquad::Type::BandPass, static_cast<float>(noise.range(1800.0, 6500.0)),
                         5.0f);
            }
            // Halves the drop's envelope about every 99 frames.
            tickEnv *= 0.993f;
            const float w = noise.white();
            const float level = 1.0f + 0.15f * swell.next();
            const float bed = (0.5f * high.process(noise.pink()) + 0.6f * hiss.process(w)) *
                                  (0.4f + 0.6f * intensity) +
                              0.4f * intensity * low.process(noise.brown());
            // The envelope shapes the noise before the filter, so the filter rings on after each
            // drop. The swell moves only the bed.
            out.at(n, side) = level * bed + 1.6f * tick.process(w * tickEnv);
        }
    }
    return out;
}

Signal Nature::air(std::size_t frames, std::uint64_t seed, float level) {
    Signal out(2, frames);
    for (int side = 0; side < 2; ++side) {
        Noise noise(seed * 17 + side);
        Drift leaves(seed * 19 + side, 1.7);
        Biquad low(Biquad::Type::LowPass, 220.0f, 0.7f);
        Biquad rustle(Biquad::Type::BandPass, 2500.0f, 0.5f);
        for (std::size_t n = 0; n < frames; ++n) {
            // Clamped at zero, so the leaves fall silent in the drift's lowest stretches. Squaring
            // it below leaves mostly the stronger rustles, over a steady low rumble.
            const float l = std::max(0.0f, 0.4f + 0.6f * leaves.next());
            out.at(n, side) = level * (0.5f * low.process(noise.brown()) +
                                       0.35f * l * l * rustle.process(noise.pink()));
        }
    }
    return out;
}

Signal Nature::cicadas(std::size_t frames, std::uint64_t seed) {
    Signal out(2, frames);
    Noise noise(seed);
    // Five insects, each with its own pitch, pulse rate, song timing, place and loudness, are
    // rendered to mono and mixed into the stereo signal.
    for (int k = 0; k < 5; ++k) {
        const float carrier = static_cast<float>(noise.range(3800.0, 6500.0));
        const float pulseHz = static_cast<float>(noise.range(90.0, 180.0));
        const float songHz = static_cast<float>(noise.range(0.18, 0.35));
        const float phase0 = static_cast<float>(noise.range(0.0, 1.0));
        const float pan = static_cast<float>(noise.range(-0.8, 0.8));
        const float gain = static_cast<float>(noise.range(0.3, 1.0));
        const bool minmin = k % 2 == 0;
        Biquad body(Biquad::Type::BandPass, carrier, 3.0f);
        // A separate generator for the grit keeps the number of frames from affecting the
        // parameters drawn for the next insect.
        Noise grit(seed * 23 + k);
        std::vector<float> line(frames);
        for (std::size_t n = 0; n < frames; ++n) {
            const double t = static_cast<double>(n) / kSampleRate;
            // The song: a swelling phrase, and for minmin-zemi its "min-min" beats at ~6 Hz.
            const double song = std::fmod(t * songHz + phase0, 1.0);
            // Song for three quarters of the cycle, then silence: at 0.25 Hz that is 3 s of swell
            // and 1 s of rest. `phase0` keeps the insects from starting together.
            double env = song < 0.75 ? std::sin(std::numbers::pi * song / 0.75) : 0.0;
            if (minmin) {
                env *= 0.55 + 0.45 * std::sin(kTwoPi * 6.0 * t);
            }
            // The sixth power narrows the sine into short pulses; at its midpoint the value is
            // already down to 1/64.
            const double pulses = std::pow(0.5 + 0.5 * std::sin(kTwoPi * pulseHz * t), 6.0);
            const float src = static_cast<float>(pulses) * (0.6f + 0.4f * grit.white());
            line[n] = static_cast<float>(env) * body.process(src);
        }
        out.mix(line, 0, gain, pan);
    }
    return out;
}

std::vector<float> Nature::cricket(float hz, std::uint64_t seed) {
    Noise noise(seed);
    const int pulses = noise.pick(3, 7);
    const double pulseLength = noise.range(0.035, 0.06);
    // Four pulses of 0.05 s make 0.25 s with the silent tail.
    const double seconds = pulses * pulseLength + 0.05;
    auto out = tone(
        seconds, [hz](double) { return hz; },
        [pulseLength, pulses](double t) {
            const double p = std::fmod(t, pulseLength) / pulseLength;
            // Each pulse is a squared half sine that starts and ends at zero. The time check stops
            // a further pulse from starting in the tail.
            return t < pulses * pulseLength ? std::pow(std::sin(std::numbers::pi * p), 2.0) : 0.0;
        });
    fade(out, 2.0f, 10.0f);
    return out;
}

std::vector<float> Nature::frog(float hz, std::uint64_t seed) {
    Noise noise(seed);
    const int pulses = noise.pick(5, 11);
    const double rate = noise.range(14.0, 24.0);
    const double seconds = pulses / rate + 0.08;
    std::vector<float> out(framesOf(seconds));
    // The croak's colour comes from these two resonances; `f0` below sets the pitch of the buzz
    // that excites them.
    Biquad f1(Biquad::Type::BandPass, hz, 6.0f), f2(Biquad::Type::BandPass, hz * 2.6f, 5.0f);
    const double f0 = noise.range(90.0, 150.0);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double p = std::fmod(t * rate, 1.0);
        // Each pulse decays to about a thousandth before the next one starts. Eight pulses at 20 a
        // second last 0.4 s, plus the 0.08 s tail.
        const double env = t < pulses / rate ? std::exp(-p * 7.0) : 0.0;
        const double buzz = std::sin(kTwoPi * f0 * t) > 0.0 ? 1.0 : -1.0;
        const float src = static_cast<float>(env * (0.7 * buzz + 0.3 * noise.white()));
        out[n] = f1.process(src) + 0.5f * f2.process(src);
    }
    fade(out, 3.0f, 20.0f);
    return out;
}

std::vector<float> Nature::crow(std::uint64_t seed) {
    Noise noise(seed);
    const int caws = noise.pick(2, 4);
    std::vector<float> out;
    for (int k = 0; k < caws; ++k) {
        Voice::Params p;
        p.seconds = static_cast<float>(noise.range(0.28, 0.42));
        const float f0 = static_cast<float>(noise.range(480.0, 620.0));
        // The pitch rises, then sinks: with f0 at 500 Hz it goes 450, 500, 390.
        p.contour = {{0.0f, f0 * 0.9f, 0.2f, Voice::kA},
                     {0.15f, f0, 1.0f, Voice::kA},
                     {1.0f, f0 * 0.78f, 0.6f, Voice::kO}};
        p.formantScale = 1.55f;
        p.breath = 0.25f;
        p.jitter = 0.05f;
        p.growlHz = 70.0f;
        p.growlDepth = 0.4f;
        p.drive = 3.0f;
        p.openQuotient = 0.8f;
        // The index in the seed makes the caws of one call differ. A rest follows the last caw
        // too.
        const auto caw = Voice::render(p, seed * 10 + k);
        appendThenRest(out, caw, framesOf(noise.range(0.12, 0.25)));
    }
    return out;
}

std::vector<float> Nature::howl(std::uint64_t seed) {
    Noise noise(seed);
    Voice::Params p;
    p.seconds = static_cast<float>(noise.range(2.6, 3.4));
    const float f0 = static_cast<float>(noise.range(380.0, 460.0));
    // With f0 at 400 Hz the howl climbs from 320 to 600, sags to 568 and drops to 360.
    p.contour = {{0.0f, f0 * 0.8f, 0.0f, Voice::kU},
                 {0.25f, f0 * 1.5f, 1.0f, Voice::kO},
                 {0.7f, f0 * 1.42f, 0.9f, Voice::kO},
                 {1.0f, f0 * 0.9f, 0.0f, Voice::kU}};
    p.formantScale = 1.3f;
    p.breath = 0.12f;
    p.jitter = 0.004f;
    p.openQuotient = 0.7f;
    auto out = Voice::render(p, seed);
    // Taking off the highs makes the howl sound far away. The filter carries state, so samples
    // must pass in order.
    Biquad distance(Biquad::Type::LowPass, 2200.0f, 0.7f);
    for (float& s : out)
        s = distance.process(s);
    return out;
}

std::vector<float> Nature::chirps(std::uint64_t seed) {
    Noise noise(seed);
    const int count = noise.pick(2, 6);
    const double base = noise.range(3000.0, 5500.0);
    std::vector<float> out;
    for (int k = 0; k < count; ++k) {
        const double length = noise.range(0.04, 0.11);
        const double sweep = noise.range(-0.5, 0.6);
        auto chirp = tone(
            length,
            [=](double t) {
                // A straight glide with a fast wobble of 300 Hz either way: base 4000 and sweep
                // 0.5 end around 6000 Hz.
                return base * (1.0 + sweep * t / length) + 300.0 * std::sin(kTwoPi * 45.0 * t);
            },
            [=](double t) { return std::sin(std::numbers::pi * t / length); });
        appendThenRest(out, chirp, framesOf(noise.range(0.03, 0.12)));
    }
    return out;
}

std::vector<float> Nature::warbler(std::uint64_t seed) {
    Noise noise(seed);
    // One factor scales every note, so birds differ in pitch but keep the same tune.
    const double lift = noise.range(0.95, 1.08);
    // "hoo": a long, slowly rising whistle.
    auto out = tone(
        1.1, [=](double t) { return lift * (1150.0 + 120.0 * t); },
        [](double t) { return std::min(1.0, t / 0.25) * (t > 0.95 ? (1.1 - t) / 0.15 : 1.0); });
    out.resize(out.size() + framesOf(0.12), 0.0f);
    // "ho-ke-kyo": a quick ornament, a drop and a high, bright close.
    const std::pair<double, double> notes[] = {{2100.0, 0.09}, {1700.0, 0.12}, {2600.0, 0.35}};
    for (auto [hz, length] : notes) {
        auto n = tone(
            length, [=](double t) { return lift * hz * (1.0 + 0.15 * t / length); },
            [=](double t) { return std::sin(std::numbers::pi * t / length); });
        appendThenRest(out, n, framesOf(0.03));
    }
    return out;
}

std::vector<float> Nature::cuckoo(std::uint64_t seed) {
    Noise noise(seed);
    const double hz = noise.range(620.0, 720.0);
    auto first = tone(
        0.22, [=](double) { return hz; },
        [](double t) { return std::sin(std::numbers::pi * t / 0.22); });
    // The second note is four fifths of the first, a major third lower: 700 Hz falls to 560 Hz.
    auto second = tone(
        0.35, [=](double) { return hz * 0.8; },
        [](double t) { return std::sin(std::numbers::pi * t / 0.35); });
    std::vector<float> out = first;
    out.resize(out.size() + framesOf(0.08), 0.0f);
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

std::vector<float> Nature::drip(std::uint64_t seed) {
    Noise noise(seed);
    const double hz = noise.range(700.0, 1400.0);
    // The pitch rises by almost half, from 1000 to 1480 Hz over the 0.06 s, while the level dies
    // away. The 1 ms ramp avoids a click at the start.
    return tone(
        0.06, [=](double t) { return hz * (1.0 + 8.0 * t); },
        [](double t) { return std::exp(-t / 0.015) * std::min(1.0, t / 0.001); });
}

std::vector<float> Nature::thunder(std::uint64_t seed) {
    Noise noise(seed);
    std::vector<float> out(framesOf(5.0));
    Biquad low(Biquad::Type::LowPass, 160.0f, 0.8f), low2(Biquad::Type::LowPass, 320.0f, 0.7f);
    Drift roll(seed * 3, 0.35);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Swells for 0.3 s, then decays while the drift makes it roll. About 4% of the decay curve
        // is left at 5 s, which the closing fade takes to zero.
        const double env = std::min(1.0, t / 0.3) * std::exp(-t / 1.6) * (0.6 + 0.4 * roll.next());
        out[n] = static_cast<float>(env) *
                 (2.0f * low.process(noise.brown()) + 0.4f * low2.process(noise.white()));
    }
    fade(out, 5.0f, 300.0f);
    return out;
}

}  // namespace maros

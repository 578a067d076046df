/*
 * Builds the game's sound effects by layering short sources: local helpers for swept noise, thumps
 * and knocks, and the shared drum, bell, string, flute and voice renderers. A recipe starts from
 * an empty Signal, mixes its layers at offsets in seconds, and may finish with reverb. Seeds are
 * fixed constants, so a recipe has no input that varies from one call to the next. addTo() hands
 * the recipes to a RecipeBook as functions, without rendering anything itself.
 */
#include "tools/synth/EffectRecipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Bell.h"
#include "tools/synth/Biquad.h"
#include "tools/synth/Drum.h"
#include "tools/synth/Flute.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Pluck.h"
#include "tools/synth/RecipeBook.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Scale.h"
#include "tools/synth/Voice.h"

namespace maros {
namespace {

using Kind = RecipeBook::Kind;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Start offsets use the same conversion as buffer lengths, so a layer placed at the end of another
// lines up with it.
std::size_t at(double seconds) {
    return framesOf(seconds);
}

// Noise through a band-pass whose centre glides from `fromHz` to `toHz`, under an envelope
// that rises in `attack` s and decays with time constant `decay` s.
std::vector<float> sweep(std::uint64_t seed, double seconds, float fromHz, float toHz, float q,
                         double attack, double decay) {
    Noise noise(seed);
    Biquad band;
    std::vector<float> out(framesOf(seconds));
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // The filter is retuned every 16 samples to spare a pow() and a coefficient update per
        // sample. Sample 0 is included, so the band is set before its first use.
        if (n % 16 == 0) {
            // The glide is geometric, spending equal time on each octave: from 400 to 2600 Hz the
            // midpoint is about 1020 Hz, not 1500. Both frequencies must therefore be above zero.
            const double u = t / seconds;
            band.set(Biquad::Type::BandPass,
                     static_cast<float>(fromHz * std::pow(toHz / fromHz, u)), q);
        }
        // The decay starts only when the attack is over; until then its factor is 1. With attack
        // 0.11 and decay 0.02 the level peaks at 0.11 s and is down to 37% at 0.13 s. The lower
        // limit on the attack prevents a division by zero.
        const double env = std::min(1.0, t / std::max(attack, 1e-4)) *
                           std::exp(-std::max(0.0, t - attack) / decay);
        out[n] = static_cast<float>(env) * band.process(noise.white());
    }
    return out;
}

// A low thump: a sine falling from 1.8 × hz to hz, decaying with time constant `decay` s.
std::vector<float> thump(float hz, double seconds, double decay) {
    std::vector<float> out(framesOf(seconds));
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // The extra pitch fades with a 20 ms time constant: a 110 Hz thump starts near 198 Hz and
        // is at about 142 Hz after 20 ms. Phase is accumulated because the frequency changes.
        phase += hz * (1.0 + 0.8 * std::exp(-t / 0.02)) / kSampleRate;
        out[n] = static_cast<float>(std::exp(-t / decay) * std::sin(kTwoPi * phase));
    }
    return out;
}

// Wooden knock: a few short modes.
std::vector<float> knock(float hz, double decay) {
    // Six time constants bring the slowest mode down to about 0.25% before the buffer ends.
    std::vector<float> out(framesOf(decay * 6));
    const double ratios[] = {1.0, 2.31, 3.7};
    const double amps[] = {1.0, 0.5, 0.25};
    for (int k = 0; k < 3; ++k) {
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = static_cast<double>(n) / kSampleRate;
            // Higher modes die sooner: a decay of 12 ms gives 12, 6 and 4 ms. The pitch is
            // constant, so the phase can come straight from t.
            out[n] += static_cast<float>(amps[k] * std::exp(-t / (decay / (1 + k))) *
                                         std::sin(kTwoPi * hz * ratios[k] * t));
        }
    }
    return out;
}

// Takes its input by value and filters it in place, so the caller's buffer is untouched and a
// temporary can be passed directly.
std::vector<float> lowpass(std::vector<float> v, float hz) {
    Biquad f(Biquad::Type::LowPass, hz, 0.7f);
    for (float& s : v)
        s = f.process(s);
    return v;
}

// Has no frames yet; the recipes depend on mix() to extend it as layers are added.
Signal mono() {
    return Signal(1, 0);
}

// A short, high koto pluck, with a quiet knock at the same instant to sharpen its attack.
Signal select() {
    Signal s = mono();
    s.mix(Pluck::render(1174.7f, 0.25f, Pluck::koto(), 11), 0, 0.8f);
    s.mix(knock(1900.0f, 0.012), 0, 0.3f);
    return s;
}

Signal starsnd() {
    Signal s = mono();
    // A bright pop, then a sparkle of two high bell strokes.
    std::vector<float> pop(framesOf(0.05));
    double phase = 0.0;
    for (std::size_t n = 0; n < pop.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // The pitch rises from 700 to 2200 Hz over the 50 ms, under a half-sine envelope that is
        // zero at both ends. The first bell enters at 30 ms, while the pop still sounds.
        phase += (700.0 + 30000.0 * t) / kSampleRate;
        pop[n] =
            static_cast<float>(std::sin(kTwoPi * phase) * std::sin(std::numbers::pi * t / 0.05));
    }
    s.mix(pop, 0, 0.6f);
    s.mix(Bell::render(Bell::Kind::Chime, 2093.0f, 0.7f), at(0.03), 0.7f);
    s.mix(Bell::render(Bell::Kind::Chime, 3136.0f, 0.6f), at(0.09), 0.45f);
    return s;
}

// Two chimes a fifth apart, the higher and louder one 110 ms later, over a soft pluck an octave
// below the first.
Signal maru() {
    Signal s = mono();
    s.mix(Bell::render(Bell::Kind::Chime, 1318.5f, 0.9f), 0, 0.8f);
    s.mix(Bell::render(Bell::Kind::Chime, 1975.5f, 1.0f), at(0.11), 1.0f);
    s.mix(Pluck::render(659.3f, 0.6f, Pluck::koto(), 3), 0, 0.3f);
    return s;
}

Signal wrong() {
    Signal s = mono();
    // Two equal buzzes of 0.17 s, starting 0.22 s apart, which leaves 50 ms of silence between
    // them.
    for (int k = 0; k < 2; ++k) {
        std::vector<float> buzz(framesOf(0.17));
        double p1 = 0.0, p2 = 0.0;
        for (std::size_t n = 0; n < buzz.size(); ++n) {
            p1 += 146.8 / kSampleRate;
            p2 += 152.0 / kSampleRate;
            // Each sawtooth spans -1..1, and the 0.5 below brings their sum back to that range. At
            // 146.8 and 152 Hz they beat about five times a second, which makes the tone rough.
            const double saw = (p1 - std::floor(p1)) * 2 - 1 + (p2 - std::floor(p2)) * 2 - 1;
            const double t = static_cast<double>(n) / kSampleRate;
            // Rises over 5 ms and falls over the last 20 ms, so the buzz neither starts nor stops
            // with a click.
            const double env = std::min(1.0, t / 0.005) * std::min(1.0, (0.17 - t) / 0.02);
            buzz[n] = static_cast<float>(0.5 * env * saw);
        }
        // Made inside the loop so that the second buzz starts from zeroed filter state, like the
        // first.
        Biquad body(Biquad::Type::LowPass, 1400.0f, 1.2f);
        Biquad nasal(Biquad::Type::Peak, 700.0f, 2.0f, 6.0f);
        for (float& v : buzz)
            v = nasal.process(body.process(v));
        s.mix(buzz, at(k * 0.22));
    }
    return s;
}

Signal taikoBanner() {
    Signal s = mono();
    s.mix(Drum::taiko(70.0f, 0.8f, 1), 0, 0.6f);
    s.mix(Drum::taiko(70.0f, 0.8f, 2), at(0.27), 0.6f);
    s.mix(Drum::rim(3), at(0.45), 0.3f);
    s.mix(Drum::taiko(64.0f, 1.3f, 4), at(0.56), 1.0f);
    Reverb(0.5f, 0.4f).apply(s, 0.15f, 1.0f, 1.0f);
    return s;
}

// The stage-clear fanfare. The battle stops every channel 1.8 s after it starts, so it is
// over, tail and all, within 1.75 s.
Signal victory() {
    Signal s(2, 0);
    const Scale yo(Scale::Mode::Yo, 62);
    // A rising koto run over an octave and a half, then the ensemble lands on the tonic.
    for (int k = 0; k < 8; ++k) {
        // Degrees 2 to 9 follow each other 55 ms apart, the last at 0.385 s, just ahead of the
        // landing at 0.48 s. The pan moves from -0.2 to 0.15 on the way.
        s.mix(Pluck::render(yo.hz(k + 2), 0.6f, Pluck::koto(), 20 + k), at(k * 0.055), 0.45f,
              -0.2f + 0.05f * k);
    }
    // The ensemble is timed from this value, so moving it shifts the chord, flute and drums
    // together, but not the run before them.
    const double land = 0.48;
    for (int d : {5, 8, 10}) {
        s.mix(Pluck::render(yo.hz(d), 1.2f, Pluck::koto(), 40 + d), at(land), 0.45f, 0.2f);
    }
    s.mix(Pluck::render(yo.hz(0), 1.0f, Pluck::shamisen(), 50), at(land), 0.5f, -0.3f);
    Flute::Params fp;
    // The flute slides up into the tonic from the degree below it.
    fp.glideFrom = yo.hz(9);
    fp.releaseMs = 300.0f;
    s.mix(Flute::render(yo.hz(10), 0.9f, fp, 60), at(land), 0.45f, 0.1f);
    s.mix(Drum::taiko(72.0f, 0.7f, 61), at(land - 0.12), 0.4f);
    s.mix(Drum::taiko(72.0f, 1.1f, 62), at(land), 0.8f);
    s.mix(Drum::kane(1400.0f, 63), at(land), 0.35f, 0.4f);
    s.mix(Drum::kane(1400.0f, 64), at(land + 0.24), 0.25f, 0.4f);
    Reverb(0.6f, 0.4f).apply(s, 0.2f, 1.0f, 1.0f);
    // Cutting must follow the reverb, which lengthens the signal. The fade then covers the last
    // 0.4 s, from 1.35 s on, counting back from the final frame, whose gain is 0. It writes two
    // channels, so the reduction to mono has to wait until after it.
    const std::size_t length = at(1.75), fade = at(0.4);
    s.resize(length);
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * i / fade));
        for (int c = 0; c < 2; ++c) {
            s.at(length - 1 - i, c) *= g;
        }
    }
    Signal m = mono();
    m.mix(s, 0, 0.7f);
    return m;
}

// Layers a growling voice with rumbling noise swept from 120 to 70 Hz and held below 300 Hz. Both
// last 2.4 s, so a change to one length should be made to the other.
Signal dragonRoar() {
    Signal s = mono();
    Voice::Params p;
    p.seconds = 2.4f;
    p.contour = {{0.0f, 48.0f, 0.1f, Voice::kO},
                 {0.15f, 72.0f, 1.0f, Voice::kA},
                 {0.6f, 64.0f, 0.9f, Voice::kA},
                 {1.0f, 40.0f, 0.0f, Voice::kO}};
    p.formantScale = 0.5f;
    p.breath = 0.55f;
    p.jitter = 0.06f;
    p.growlHz = 34.0f;
    p.growlDepth = 0.6f;
    p.subharmonic = 0.5f;
    p.drive = 4.0f;
    p.openQuotient = 0.75f;
    s.mix(Voice::render(p, 77), 0);
    s.mix(lowpass(sweep(78, 2.4, 120.0f, 70.0f, 0.8f, 0.2, 0.8), 300.0f), 0, 1.4f);
    Reverb(0.7f, 0.5f).apply(s, 0.22f, 1.0f, 1.5f);
    Signal m = mono();
    m.mix(s, 0, 0.7f);
    return m;
}

// A hard, low drum hit under a noise burst that reaches its peak in 1 ms and falls from 2500 to
// 600 Hz.
Signal bam() {
    Signal s = mono();
    s.mix(Drum::taiko(52.0f, 1.4f, 5), 0, 1.0f);
    s.mix(lowpass(sweep(6, 0.25, 2500.0f, 600.0f, 0.7f, 0.001, 0.04), 4000.0f), 0, 1.6f);
    return s;
}

// The variant indexes both tables without a check, so it must be 0, 1 or 2. It selects the pitch
// of the heel's thump and the colour of the noise over it.
Signal step(int variant) {
    Signal s = mono();
    const float hz[] = {95.0f, 70.0f, 120.0f};
    const float colour[] = {650.0f, 420.0f, 1500.0f};
    s.mix(thump(hz[variant], 0.12, 0.025), 0, 0.7f);
    s.mix(sweep(30 + variant, 0.12, colour[variant], colour[variant] * 0.7f, 1.2f, 0.004, 0.02), 0,
          2.5f);
    if (variant == 2) {
        // Gravel: a scatter of tiny ticks after the heel.
        Noise n(40);
        // Each tick has its own seed and starts between 10 and 80 ms; the generator for the
        // offsets is seeded with a constant, so the scatter is the same at every step.
        for (int k = 0; k < 6; ++k) {
            s.mix(sweep(41 + k, 0.02, 4000.0f, 3000.0f, 3.0f, 0.0005, 0.003),
                  at(0.01 + n.range(0.0, 0.07)), 1.2f);
        }
    }
    return s;
}

// Two impacts 0.2 s apart, the second shorter and quieter, each made of a thump and a noise burst.
Signal fall() {
    Signal s = mono();
    s.mix(thump(58.0f, 0.5, 0.09), 0, 1.0f);
    s.mix(sweep(7, 0.6, 900.0f, 400.0f, 0.8f, 0.01, 0.12), 0, 1.8f);
    s.mix(thump(66.0f, 0.3, 0.05), at(0.2), 0.5f);
    s.mix(sweep(8, 0.3, 2500.0f, 1200.0f, 0.6f, 0.02, 0.08), at(0.2), 0.6f);
    return s;
}

Signal punch() {
    Signal s = mono();
    // The rising whoosh peaks at 0.11 s, right before the thump and the smack land together at
    // 0.12 s. Shift these times as a group, or the swing and the blow come apart.
    s.mix(sweep(9, 0.14, 400.0f, 2600.0f, 2.0f, 0.11, 0.02), 0, 1.2f);
    s.mix(thump(110.0f, 0.2, 0.04), at(0.12), 1.0f);
    s.mix(lowpass(sweep(10, 0.08, 1800.0f, 900.0f, 0.7f, 0.0005, 0.015), 5000.0f), at(0.12), 2.0f);
    return s;
}

Signal flagplant() {
    Signal s = mono();
    // The whoosh falls in pitch and peaks at 0.12 s. Knock, thump and noise then share one start
    // at 0.16 s so that they are heard as a single strike.
    s.mix(sweep(11, 0.18, 3000.0f, 700.0f, 1.5f, 0.12, 0.03), 0, 0.9f);
    s.mix(knock(380.0f, 0.05), at(0.16), 0.8f);
    s.mix(thump(85.0f, 0.25, 0.05), at(0.16), 0.7f);
    s.mix(sweep(12, 0.2, 1200.0f, 700.0f, 0.9f, 0.003, 0.05), at(0.16), 1.2f);
    return s;
}

Signal drop() {
    Signal s = mono();
    s.mix(thump(68.0f, 0.5, 0.1), 0, 1.0f);
    s.mix(knock(210.0f, 0.06), 0, 0.7f);
    s.mix(knock(520.0f, 0.03), at(0.01), 0.3f);
    // A quieter, slightly higher thump and knock 0.16 s later suggest a small bounce.
    s.mix(thump(74.0f, 0.3, 0.05), at(0.16), 0.35f);
    s.mix(knock(220.0f, 0.04), at(0.16), 0.3f);
    return s;
}

Signal open() {
    Signal s = mono();
    // The lid's creak: a slowing train of stick-slip clicks through the wood's resonance.
    Noise noise(13);
    std::vector<float> creak(framesOf(0.7));
    Biquad wood(Biquad::Type::BandPass, 850.0f, 4.0f), wood2(Biquad::Type::BandPass, 1900.0f, 5.0f);
    double phase = 0.0;
    for (std::size_t n = 0; n < creak.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // The click rate slows from 70 to 42 per second over the 0.7 s, wavering by 8 around that
        // line three times a second.
        phase += (70.0 - 40.0 * t + 8.0 * std::sin(kTwoPi * 3.0 * t)) / kSampleRate;
        // The click is a pulse filling the first 8% of each cycle. It excites the two resonators
        // in parallel, with a little noise mixed in.
        const double click = phase - std::floor(phase) < 0.08 ? 1.0 : 0.0;
        const double env = std::sin(std::numbers::pi * t / 0.7);
        const float x = static_cast<float>(env * (click + 0.1 * noise.white()));
        creak[n] = wood.process(x) + 0.5f * wood2.process(x);
    }
    s.mix(creak, 0, 1.0f);
    const Scale yo(Scale::Mode::Yo, 74);
    // The five rising chimes start at 0.55 s, overlapping the fading end of the creak, and follow
    // at 70 ms intervals up to 0.83 s.
    for (int k = 0; k < 5; ++k) {
        s.mix(Bell::render(Bell::Kind::Chime, yo.hz(k + 3), 0.9f), at(0.55 + 0.07 * k), 0.35f);
    }
    Reverb(0.5f, 0.5f).apply(s, 0.15f, 1.0f, 1.0f);
    Signal m = mono();
    m.mix(s, 0, 0.7f);
    return m;
}

Signal whistle() {
    Signal s = mono();
    Noise noise(14);
    std::vector<float> w(framesOf(0.55));
    double phase = 0.0;
    Biquad breath(Biquad::Type::BandPass, 2500.0f, 2.0f);
    for (std::size_t n = 0; n < w.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double u = t / 0.55;
        // Climbs geometrically from 900 to 2520 Hz with a 1% vibrato at 7 Hz.
        const double hz = 900.0 * std::pow(2.8, u) * (1.0 + 0.01 * std::sin(kTwoPi * 7.0 * t));
        phase += hz / kSampleRate;
        // Raising u to 0.7 moves the peak of the half sine forward, to about 37% of the length,
        // for a quick swell and a longer fall.
        const double env = std::sin(std::numbers::pi * std::pow(u, 0.7));
        w[n] = static_cast<float>(
            env * (std::sin(kTwoPi * phase) + 0.15 * breath.process(noise.white())));
    }
    s.mix(w, 0);
    return s;
}

Signal bang() {
    Signal s = mono();
    Noise noise(15);
    std::vector<float> blast(framesOf(1.0));
    Biquad low;
    for (std::size_t n = 0; n < blast.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        if (n % 16 == 0) {
            // The cutoff falls from 6250 Hz towards 250 Hz, about 2460 Hz after 0.12 s, so the
            // blast darkens as it dies away.
            low.set(Biquad::Type::LowPass, static_cast<float>(6000.0 * std::exp(-t / 0.12) + 250.0),
                    0.8f);
        }
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.22);
        // Roughly one sample in 500 gets a spike of up to four times the noise level. It is added
        // before the filter, so late crackles are dulled along with the rest.
        const double crackle = noise.chance(0.002) ? noise.white() * 4.0 : 0.0;
        blast[n] =
            static_cast<float>(env) * low.process(noise.white() + static_cast<float>(crackle));
    }
    s.mix(blast, 0, 1.5f);
    s.mix(thump(45.0f, 0.8, 0.2), 0, 1.0f);
    return s;
}

// Thump, noise and knock all start at once and fade within tens of milliseconds, giving one dry
// hit.
Signal stamp() {
    Signal s = mono();
    s.mix(thump(105.0f, 0.25, 0.035), 0, 1.0f);
    s.mix(lowpass(sweep(16, 0.06, 1600.0f, 1200.0f, 0.9f, 0.0005, 0.012), 6000.0f), 0, 1.5f);
    s.mix(knock(300.0f, 0.02), 0, 0.4f);
    return s;
}

}  // namespace

void EffectRecipes::addTo(RecipeBook& book) {
    book.add({"select", Kind::Effect, select, -4.0f});
    book.add({"starsnd", Kind::Effect, starsnd, -3.0f});
    book.add({"maru", Kind::Effect, maru, -2.0f});
    book.add({"wrong", Kind::Effect, wrong, -3.0f});
    book.add({"taiko-banner", Kind::Effect, taikoBanner, 0.0f});
    book.add({"victory", Kind::Effect, victory, 0.0f});
    book.add({"dragon-roar", Kind::Effect, dragonRoar, 0.0f});
    book.add({"bam", Kind::Effect, bam, -1.0f});
    // step() takes a variant, so small lambdas bind it to give the book functions without
    // parameters, like the other recipes.
    book.add({"step", Kind::Effect, [] { return step(0); }, -9.0f});
    book.add({"step1", Kind::Effect, [] { return step(1); }, -8.0f});
    book.add({"step2", Kind::Effect, [] { return step(2); }, -9.0f});
    book.add({"fall", Kind::Effect, fall, -3.0f});
    book.add({"punch", Kind::Effect, punch, -2.0f});
    book.add({"flagplant", Kind::Effect, flagplant, -3.0f});
    book.add({"drop", Kind::Effect, drop, -2.0f});
    book.add({"open", Kind::Effect, open, -3.0f});
    book.add({"whistle", Kind::Effect, whistle, -9.0f});
    book.add({"bang", Kind::Effect, bang, 0.0f});
    book.add({"stamp", Kind::Effect, stamp, -2.0f});
}

}  // namespace maros

/*
 * Renders looping backgrounds as a steady bed with optional calls laid over it, and registers the
 * render functions in a RecipeBook. Each recipe hands scene a length, a bed generator, a callback
 * that places calls (or none) and the levels of both. scene renders the bed first, then gives the
 * callback an empty stereo track and one seeded Noise, from which the callback draws its random
 * choices. The calls are levelled as a group afterwards, so gains inside a callback only set calls
 * against each other.
 */
#include "tools/synth/AmbienceRecipes.h"

#include <functional>

#include "tools/synth/Nature.h"
#include "tools/synth/Noise.h"
#include "tools/synth/RecipeBook.h"
#include "tools/synth/Reverb.h"

namespace maros {
namespace {

using Bed = std::function<Signal(std::size_t frames)>;
// Places one-shot calls into `events` (stereo), over a loop of `loop` frames.
using Calls = std::function<void(Signal& events, std::size_t loop, Noise& noise)>;

// The bed is rendered this much longer than the loop to give the crossfade its material: a 40 s
// scene asks its bed for 42 s.
constexpr double kFadeSeconds = 2.0;

// A loop of a stationary bed (crossfaded at the loop point) and calls (folded, so that a call
// crossing the loop point finishes at the start). Bed RMS and call peak are in dBFS before
// the kind's mastering, so they give the balance between the two.
Signal scene(double seconds, std::uint64_t seed, Bed bed, float bedRmsDb, Calls calls,
             float callPeakDb, float callRoom = 0.6f, float callWet = 0.3f) {
    const std::size_t loop = framesOf(seconds);
    const std::size_t fade = framesOf(kFadeSeconds);
    Signal out = bed(loop + fade);
    out.crossfadeLoop(loop, fade);
    out.normaliseRms(bedRmsDb, -6.0f);
    if (calls) {
        Signal events(2, loop);
        Noise noise(seed);
        calls(events, loop, noise);
        // A silent track has no peak to scale from, so it is left out of the mix.
        if (events.peak() > 0.0f) {
            // Reverb comes before folding so that its tail wraps round to the start as well. The
            // peak is set last because a folded tail can add to calls already there.
            Reverb(callRoom, 0.6f).apply(events, callWet, 1.0f, 4.0f);
            events.foldLoop(loop);
            events.normalisePeak(callPeakDb);
            out.mix(events, 0);
        }
    }
    return out;
}

// Calls at random times: `count` of them spread over the loop, each at a random pan.
template <class Make>
void scatter(Signal& events, std::size_t loop, Noise& noise, int count, float gainLo, float gainHi,
             float panSpread, Make make) {
    for (int i = 0; i < count; ++i) {
        const double slot = static_cast<double>(loop) / count;
        // Call i starts within the first nine tenths of its own slot, which keeps the calls in
        // order and spread out. With 12 calls in 40 s a slot is 3.33 s, so call 1 starts between
        // 3.33 s and 6.33 s, and the last one starts before the loop ends.
        const std::size_t at = static_cast<std::size_t>(slot * (i + noise.range(0.0, 0.9)));
        events.mix(make(i), at, static_cast<float>(noise.range(gainLo, gainHi)),
                   static_cast<float>(noise.range(-panSpread, panSpread)));
    }
}

Bed air(std::uint64_t seed, float level) {
    // The arguments are captured by value because the generator runs after this function has
    // returned.
    return [=](std::size_t f) { return Nature::air(f, seed, level); };
}

Bed breeze(std::uint64_t seed, float strength, float whistle) {
    return [=](std::size_t f) {
        Signal s = Nature::wind(f, seed, strength, whistle);
        // The air takes the next seed so that it does not share the wind's.
        Signal a = Nature::air(f, seed + 1, 0.6f);
        s.mix(a, 0, 1.0f);
        return s;
    };
}

Signal forestNoon() {
    return scene(
        40.0, 31, breeze(31, 0.15f, 0.0f), -34.0f,
        [](Signal& e, std::size_t loop, Noise& n) {
            // Bird seeds and call times draw on the same Noise, so changing this count also moves
            // the cuckoos placed after it.
            scatter(e, loop, n, 12, 0.3f, 1.0f, 0.8f,
                    [&n](int i) { return Nature::chirps(500 + i + n.pick(0, 99)); });
            scatter(e, loop, n, 3, 0.2f, 0.4f, 0.6f, [](int i) { return Nature::cuckoo(600 + i); });
        },
        -10.0f);
}

Signal forestMorning() {
    return scene(
        40.0, 32, air(32, 0.7f), -36.0f,
        [](Signal& e, std::size_t loop, Noise& n) {
            scatter(e, loop, n, 22, 0.25f, 1.0f, 0.9f,
                    [&n](int i) { return Nature::chirps(700 + i + n.pick(0, 99)); });
            scatter(e, loop, n, 4, 0.5f, 0.9f, 0.7f,
                    [](int i) { return Nature::warbler(800 + i); });
        },
        -8.0f);
}

Signal nightCrickets() {
    return scene(
        36.0, 33, air(33, 0.4f), -40.0f,
        [](Signal& e, std::size_t loop, Noise& n) {
            // Each pass is one cricket: pitch, pan and gain are drawn once and held, so its calls
            // seem to come from one spot, while the gaps and the seed of each call vary.
            for (int c = 0; c < 4; ++c) {
                const float hz = static_cast<float>(n.range(3900.0, 4900.0));
                const float pan = static_cast<float>(n.range(-0.9, 0.9));
                const float gain = static_cast<float>(n.range(0.3, 1.0));
                std::size_t at = framesOf(n.range(0.0, 1.5));
                while (at < loop) {
                    e.mix(Nature::cricket(hz, n.next()), at, gain, pan);
                    // The gap runs from start to start, and its lower bound above zero makes the
                    // loop end.
                    at += framesOf(n.range(0.7, 1.8));
                }
            }
        },
        -14.0f, 0.5f, 0.2f);
}

Signal nightFrogs() {
    return scene(
        36.0, 34, air(34, 0.4f), -40.0f,
        [](Signal& e, std::size_t loop, Noise& n) {
            // Frogs are placed like the crickets, but with longer gaps: at 1 to 3.5 s, one frog
            // calls about 16 times in 36 s.
            for (int c = 0; c < 5; ++c) {
                const float hz = static_cast<float>(n.range(350.0, 900.0));
                const float pan = static_cast<float>(n.range(-0.9, 0.9));
                const float gain = static_cast<float>(n.range(0.3, 1.0));
                std::size_t at = framesOf(n.range(0.0, 3.0));
                while (at < loop) {
                    e.mix(Nature::frog(hz, n.next()), at, gain, pan);
                    at += framesOf(n.range(1.0, 3.5));
                }
            }
            // A single faint cricket with fixed pitch and pan fills in behind the frogs. It draws
            // from the Noise after them, so altering the frogs shifts its timing too.
            std::size_t at = 0;
            while (at < loop) {
                e.mix(Nature::cricket(4400.0f, n.next()), at, 0.15f, 0.6f);
                at += framesOf(n.range(1.2, 2.5));
            }
        },
        -12.0f, 0.5f, 0.25f);
}

Signal coyoteForest() {
    return scene(
        45.0, 35, breeze(35, 0.2f, 0.05f), -36.0f,
        [](Signal& e, std::size_t loop, Noise& n) {
            // Howls sit at chosen times instead of being scattered: the gaps are 15, 4.5 and 12.5
            // s, then 13 s across the loop point back to the first. The loop below runs over
            // exactly these four entries.
            const double times[] = {4.0, 19.0, 23.5, 36.0};
            for (int i = 0; i < 4; ++i) {
                e.mix(Nature::howl(900 + i), framesOf(times[i]),
                      static_cast<float>(n.range(0.5, 1.0)),
                      static_cast<float>(n.range(-0.8, 0.8)));
            }
            std::size_t at = 0;
            while (at < loop) {
                e.mix(Nature::cricket(4600.0f, n.next()), at, 0.08f, -0.5f);
                at += framesOf(n.range(1.0, 2.2));
            }
        },
        -10.0f, 0.9f, 0.5f);
}

Signal semi() {
    return scene(
        36.0, 36,
        [](std::size_t f) {
            Signal s = Nature::cicadas(f, 36);
            // Both layers are levelled before mixing, so their balance rests on these targets,
            // with the air 16 dB under the cicadas, and not on how loud each generator happens to
            // be. scene then levels the sum.
            s.normaliseRms(-30.0f, -6.0f);
            Signal air = Nature::air(f, 37, 1.0f);
            air.normaliseRms(-46.0f, -20.0f);
            s.mix(air, 0, 1.0f);
            return s;
        },
        -30.0f, nullptr, 0.0f);
}

// With no calls, scene skips the whole event track, and the call level of 0 passed here has no
// effect.
Signal rain1() {
    return scene(
        36.0, 37, [](std::size_t f) { return Nature::rain(f, 37, 0.4f); }, -30.0f, nullptr, 0.0f);
}

Signal rain2() {
    return scene(
        40.0, 38, [](std::size_t f) { return Nature::rain(f, 38, 0.85f); }, -30.0f,
        [](Signal& e, std::size_t, Noise&) {
            // Two fixed strokes 18 s apart, and 22 s from the second round to the first. The
            // nearer gain of 1 against 0.6 makes the second one weaker; the call peak of -9 dB
            // applies to the pair together.
            e.mix(Nature::thunder(1000), framesOf(9.0), 1.0f, -0.3f);
            e.mix(Nature::thunder(1001), framesOf(27.0), 0.6f, 0.4f);
        },
        -9.0f, 0.8f, 0.3f);
}

Signal forestRain() {
    return scene(
        40.0, 39, [](std::size_t f) { return Nature::rain(f, 39, 0.25f); }, -33.0f,
        [](Signal& e, std::size_t loop, Noise& n) {
            // Sixty drips in 40 s give slots of 0.67 s, dense enough to sound continuous but
            // irregular. Each drip draws its own seed.
            scatter(e, loop, n, 60, 0.2f, 1.0f, 0.9f, [&n](int) { return Nature::drip(n.next()); });
            scatter(e, loop, n, 4, 0.2f, 0.5f, 0.8f,
                    [](int i) { return Nature::chirps(1100 + i); });
        },
        -12.0f, 0.5f, 0.25f);
}

Signal crows() {
    return scene(
        40.0, 40, breeze(40, 0.3f, 0.05f), -35.0f,
        [](Signal& e, std::size_t loop, Noise& n) {
            scatter(e, loop, n, 6, 0.4f, 1.0f, 0.9f, [](int i) { return Nature::crow(1200 + i); });
        },
        -8.0f, 0.8f, 0.4f);
}

Signal wind() {
    return scene(40.0, 41, breeze(41, 0.6f, 0.3f), -28.0f, nullptr, 0.0f);
}

Signal blizzard() {
    return scene(
        60.0, 42,
        [](std::size_t f) {
            Signal s = Nature::wind(f, 42, 1.0f, 0.6f);
            // A second wind with another seed and less whistle thickens the first, and a little
            // rain adds texture. These gains set only the blend, since scene levels the sum.
            s.mix(Nature::wind(f, 43, 0.8f, 0.2f), 0, 0.7f);
            s.mix(Nature::rain(f, 44, 0.1f), 0, 0.25f);
            return s;
        },
        -26.0f, nullptr, 0.0f);
}

// Passes on the render function itself, not a finished signal. levelDb is a per-recipe offset that
// stays 0 unless the list below gives one.
void add(RecipeBook& book, const char* name, Signal (*make)(), float levelDb = 0.0f) {
    book.add({name, RecipeBook::Kind::Ambience, make, levelDb});
}

}  // namespace

void AmbienceRecipes::addTo(RecipeBook& book) {
    add(book, "amb-forest-noon", forestNoon);
    add(book, "amb-forest-morning", forestMorning);
    add(book, "amb-night-cricket", nightCrickets);
    add(book, "amb-night-frogs", nightFrogs);
    add(book, "amb-coyote-forest", coyoteForest);
    add(book, "amb-semi", semi, -2.0f);
    add(book, "amb-rain1", rain1);
    add(book, "amb-rain2", rain2, 1.0f);
    add(book, "amb-forest-rain", forestRain);
    add(book, "amb-crows", crows);
    add(book, "amb-wind", wind);
    add(book, "amb-blizzard", blizzard, 1.0f);
}

}  // namespace maros

/*
 * Turns a Piece into a looping stereo mix. render() validates first, then Walk generates four
 * phrases as note lists, which the form string chains into the lead; the accompaniment and
 * percussion passes then read their step patterns bar by bar. Sounding notes become buffers from
 * play() or Drum and go through one Placer into the shared mix. Walk's generator decides the
 * melody, while a second one decides timing and glides, so the order of the draws is part of the
 * result. Reverb and folding come last because they need all the notes in place.
 */
#include "tools/synth/Composer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "tools/synth/Bell.h"
#include "tools/synth/Drum.h"
#include "tools/synth/Flute.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Pluck.h"
#include "tools/synth/Reverb.h"

namespace maros {
namespace {

// One entry of a phrase, timed in beats so that the same list can be placed wherever the form
// repeats it. A rest stays in the list, but render() skips it.
struct Note {
    double beat;    // from the phrase's start
    double length;  // beats
    int degree;
    bool rest;
};

// Rounding once, here, gives every beat the same whole number of frames, so positions found by
// multiplying cannot drift away from the loop length. It divides by bpm, so validate() has to pass
// first.
std::size_t framesPerBeat(const Composer::Piece& piece) {
    return static_cast<std::size_t>(std::lround(60.0 / piece.bpm * kSampleRate));
}

// Renders one note into its own buffer. The plucked strings have a minimum length plus ringing
// time: a 0.1 s koto note is rendered for 0.2 + 0.6 = 0.8 s. Only the two wind cases read
// glideFrom, for which 0 stands for no glide.
std::vector<float> play(Composer::Instrument instrument, float hz, float seconds,
                        std::uint64_t seed, float glideFrom = 0.0f) {
    using I = Composer::Instrument;
    switch (instrument) {
        case I::Koto:
            return Pluck::render(hz, std::max(seconds, 0.2f) + 0.6f, Pluck::koto(), seed);
        case I::Shamisen:
            return Pluck::render(hz, std::max(seconds, 0.15f) + 0.25f, Pluck::shamisen(), seed);
        case I::Flute: {
            Flute::Params p;
            p.glideFrom = glideFrom;
            return Flute::render(hz, seconds, p, seed);
        }
        case I::Shakuhachi: {
            Flute::Params p;
            p.breath = 0.3f;
            p.harmonics = 0.5f;
            p.vibratoDepth = 0.011f;
            p.vibratoHz = 4.2f;
            p.attackMs = 110.0f;
            p.releaseMs = 260.0f;
            p.glideFrom = glideFrom;
            return Flute::render(hz, seconds, p, seed);
        }
        // Two flute voices a fifth apart (ratio 1.5), with different seeds so their noise differs.
        // The attack takes 40% of the note up to a cap: 400 ms for a 1 s note, 900 ms from 2.25 s
        // on.
        case I::Pad: {
            Flute::Params p;
            p.breath = 0.02f;
            p.harmonics = 0.6f;
            p.vibratoDepth = 0.002f;
            p.attackMs = std::min(900.0f, seconds * 400.0f);
            p.releaseMs = 900.0f;
            auto a = Flute::render(hz, seconds, p, seed);
            auto b = Flute::render(hz * 1.5f, seconds, p, seed + 1);
            // Indexes b by a's size, so both renders must have the same length; they share seconds
            // and p for that reason.
            for (std::size_t i = 0; i < a.size(); ++i) {
                a[i] = 0.6f * a[i] + 0.4f * b[i];
            }
            return a;
        }
        // Ignores the note's length and seed: the bell rings for 2.5 s even on a short step.
        case I::Furin:
            return Bell::render(Bell::Kind::Furin, hz, 2.5f);
        case I::None:
            break;
    }
    return {};
}

// Zero means no hit at all, so '.' and any unknown character are both silent steps.
float levelOf(char c) {
    switch (c) {
        case 'X':
            return 1.0f;
        case 'x':
            return 0.65f;
        case 'o':
            return 0.35f;
        default:
            return 0.0f;
    }
}

// Generates the lead's phrases. One generator runs through all the calls, so each phrase depends
// on those made before it. The piece is held by reference and must outlive the walk.
class Walk {
  public:
    Walk(const Composer::Piece& piece, std::uint64_t seed) : piece_(piece), noise_(seed) {}

    // One phrase of `bars` bars from degree `start`, closing on `end`; an A phrase opens
    // with the motif.
    std::vector<Note> phrase(int bars, int start, int end, bool withMotif, int lift) {
        std::vector<Note> notes;
        double beat = 0.0;
        int degree = start;
        const int low = piece_.leadLow + lift, high = piece_.leadHigh + lift;
        std::size_t index = 0;
        for (int bar = 0; bar < bars; ++bar) {
            const bool lastBar = bar == bars - 1;
            // The last bar takes the closing cell and draws nothing; other bars pick a rhythm at
            // random. The index range is inclusive, hence size - 1.
            const auto& cell =
                lastBar
                    ? closing()
                    : piece_.rhythms[noise_.pick(0, static_cast<int>(piece_.rhythms.size()) - 1)];
            for (std::size_t k = 0; k < cell.size(); ++k) {
                const bool last = lastBar && k == cell.size() - 1;
                // The closing note wins over the motif, so a motif longer than the phrase still
                // ends on `end`. Index runs across bars, letting a motif span several of them.
                if (last) {
                    degree = end;
                } else if (withMotif && index < piece_.motif.size()) {
                    degree = piece_.motif[index] + lift;
                } else {
                    // Six of the eleven entries are single steps, and the entries sum to zero, so
                    // the walk moves mostly by neighbours without drifting up or down. With no
                    // motif, the first note is already one draw away from `start`.
                    static constexpr int kSteps[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3};
                    degree += kSteps[noise_.pick(0, 10)];
                    // Brings an overshoot back to the edge or one degree inside it, keeping its
                    // parity: with low 0, -2 becomes 0 and -3 becomes 1. Only random steps are
                    // bounded; motif and closing degrees are taken as written.
                    if (degree < low)
                        degree = low + (low - degree) % 2;
                    if (degree > high)
                        degree = high - (degree - high) % 2;
                }
                // Notes longer than a beat and the phrase's last note are never rests. The chance
                // is drawn only for the others, and a rest still advances the degree, the beat and
                // the motif index.
                const bool rest = !last && cell[k] <= 1.0 && noise_.chance(piece_.restChance);
                notes.push_back({beat, cell[k], degree, rest});
                beat += cell[k];
                ++index;
            }
        }
        return notes;
    }

    Noise& noise() { return noise_; }

  private:
    // The last bar of a phrase: its notes, then one held note filling the rest of the bar.
    const std::vector<double>& closing() {
        const int n = piece_.beatsPerBar;
        // Built on first use and kept as a member because phrase() holds a reference to it. Four
        // beats give {1, 3}; two beats leave room for the held note alone.
        if (closing_.empty()) {
            if (n == 3) {
                closing_ = {1, 2};
            } else if (n == 2) {
                closing_ = {2};
            } else {
                closing_ = {1, static_cast<double>(n - 1)};
            }
        }
        return closing_;
    }

    const Composer::Piece& piece_;
    Noise noise_;
    std::vector<double> closing_;
};

// Puts notes into the mix at positions taken modulo the loop. The loop must not be zero, which
// holds because render() validates before making one.
class Placer {
  public:
    Placer(Signal& mix, std::size_t loop) : mix_(mix), loop_(loop) {}

    // Adds a note at a frame that may lie before the start (it then wraps to the end).
    void add(const std::vector<float>& note, long frame, float gain, float pan) {
        // In C++ the remainder keeps the sign of the frame, so the loop is added before the second
        // modulo: with a loop of 1000, frame -30 gives -30, then 970.
        const long wrapped = ((frame % static_cast<long>(loop_)) + static_cast<long>(loop_)) %
                             static_cast<long>(loop_);
        mix_.mix(note, static_cast<std::size_t>(wrapped), gain, pan);
    }

  private:
    Signal& mix_;
    std::size_t loop_;
};

}  // namespace

std::optional<std::string> Composer::validate(const Piece& piece) {
    // Written as a negated range so that a NaN tempo, which fails every comparison, is rejected
    // too.
    if (!(piece.bpm >= 20.0f && piece.bpm <= 300.0f)) {
        return "tempo " + std::to_string(piece.bpm) + " is outside 20..300 beats a minute";
    }
    if (piece.beatsPerBar < 2 || piece.phraseBars < 1 || piece.form.empty()) {
        return "a bar needs 2 or more beats and the form at least one phrase";
    }
    // The default form "AABA" with 4-bar phrases needs exactly 16 bars.
    if (piece.bars != static_cast<int>(piece.form.size()) * piece.phraseBars) {
        return "form \"" + piece.form + "\" of " + std::to_string(piece.phraseBars) +
               "-bar phrases does not fill " + std::to_string(piece.bars) + " bars";
    }
    // render() takes bar % chords.size() and Walk picks from rhythms, so neither may be empty.
    if (piece.rhythms.empty() || piece.chords.empty()) {
        return "a piece needs at least one rhythm cell and one chord";
    }
    for (std::size_t i = 0; i < piece.rhythms.size(); ++i) {
        double sum = 0.0;
        for (double beats : piece.rhythms[i]) {
            sum += beats;
        }
        // The tolerance absorbs rounding in cells built from fractions such as thirds of a beat.
        if (std::abs(sum - piece.beatsPerBar) > 1e-9) {
            return "rhythm cell " + std::to_string(i + 1) + " lasts " + std::to_string(sum) +
                   " beats, not " + std::to_string(piece.beatsPerBar);
        }
    }
    const std::size_t steps = 2 * static_cast<std::size_t>(piece.beatsPerBar);
    for (const std::string* pattern :
         {&piece.arpPattern, &piece.bassPattern, &piece.taiko, &piece.taikoFill, &piece.shime,
          &piece.kane, &piece.rim, &piece.hyoshigi, &piece.tsuzumi}) {
        // Shorter patterns are accepted and leave the rest of the bar silent. In a bar of 4 beats
        // the limit is 8 characters.
        if (pattern->size() > steps) {
            return "pattern \"" + *pattern + "\" is longer than a bar of " + std::to_string(steps) +
                   " eighths";
        }
    }
    return std::nullopt;
}

// Uses the same rounded beat as render(), so the two agree to the frame. The default piece gives
// 16 bars of 4 beats at 0.625 s, about 40 s. Expects a piece that passes validate().
std::size_t Composer::loopFrames(const Piece& piece) {
    return framesPerBeat(piece) * piece.beatsPerBar * piece.bars;
}

Signal Composer::render(const Piece& piece) {
    if (auto error = validate(piece)) {
        logError("composer: ", *error);
        return Signal(2, 0);
    }
    const std::size_t beatFrames = framesPerBeat(piece);
    const std::size_t barFrames = beatFrames * piece.beatsPerBar;
    const std::size_t loop = loopFrames(piece);
    // Taken from the rounded beat rather than from bpm, so note lengths match the grid they are
    // placed on.
    const float beatSeconds = static_cast<float>(beatFrames) / kSampleRate;
    Signal mix(2, loop);
    Placer place(mix, loop);
    // Separate from the melody's generator: changing a drum pattern shifts the timing of later
    // hits but leaves the tune as it was.
    Noise humanise(piece.seed * 7 + 3);
    auto jitter = [&humanise](double ms) {
        return static_cast<long>(humanise.range(-ms, ms) * kSampleRate / 1000.0);
    };

    // Lead melody, phrase by phrase.
    Walk walk(piece, piece.seed);
    // All four phrases are generated whatever the form uses, and in this order, so editing the
    // form does not change their notes.
    const std::vector<Note> a = walk.phrase(piece.phraseBars, 0, 0, true, 0);
    std::vector<Note> aVariant = walk.phrase(piece.phraseBars, 0, 0, true, 0);
    // A' keeps A's first half and answers it with a new second half.
    {
        // Notes are split by where they start: with 4 bars of 4 beats, A supplies those before
        // beat 8 and the variant the rest.
        const double half = piece.phraseBars * piece.beatsPerBar / 2.0;
        std::vector<Note> merged;
        for (const Note& n : a) {
            if (n.beat < half)
                merged.push_back(n);
        }
        for (const Note& n : aVariant) {
            if (n.beat >= half)
                merged.push_back(n);
        }
        aVariant = merged;
    }
    const std::vector<Note> b = walk.phrase(piece.phraseBars, 2, 3, false, 1);
    const std::vector<Note> c = walk.phrase(piece.phraseBars, 3, 1, false, 2);
    int seenA = 0;
    int prevDegree = 0;
    for (std::size_t p = 0; p < piece.form.size(); ++p) {
        const char letter = piece.form[p];
        // Letters other than A, B and C also play A. Successive As alternate, so "AABA" plays A,
        // A', B, A.
        const std::vector<Note>* notes = &a;
        if (letter == 'A') {
            notes = (seenA++ % 2 == 1) ? &aVariant : &a;
        } else if (letter == 'B') {
            notes = &b;
        } else if (letter == 'C') {
            notes = &c;
        }
        const long phraseStart = static_cast<long>(p * piece.phraseBars * barFrames);
        for (const Note& n : *notes) {
            if (n.rest) {
                continue;
            }
            const float hz = piece.scale.hz(n.degree);
            const float seconds = static_cast<float>(n.length) * beatSeconds;
            // The seed comes from the note's position, not from a running count, so a repeated
            // phrase gets new noise: seed 1, phrase 2, beat 1.5 gives 1000 + 194 + 12 = 1206.
            const std::uint64_t seed =
                piece.seed * 1000 + p * 97 + static_cast<std::uint64_t>(n.beat * 8);
            // Jitter can push the first note before frame 0; Placer then wraps it to the loop's
            // end.
            const long frame = phraseStart + static_cast<long>(n.beat * beatFrames) + jitter(6);
            // A wind lead slides from the last sounded degree in about 30% of the notes that
            // change pitch.
            const float glide =
                (piece.lead == Instrument::Shakuhachi || piece.lead == Instrument::Flute) &&
                        n.degree != prevDegree && humanise.chance(0.3)
                    ? piece.scale.hz(prevDegree)
                    : 0.0f;
            place.add(play(piece.lead, hz, seconds * 0.96f, seed, glide), frame,
                      piece.leadGain * (n.beat == 0 ? 1.0f : 0.85f), piece.leadPan);
            // Enters a quarter of a beat after the lead's jittered frame, so it keeps the lead's
            // timing, and sits at the mirrored pan.
            if (piece.shadow != Instrument::None) {
                place.add(play(piece.shadow, piece.scale.hz(n.degree - 5), seconds, seed + 5),
                          frame + static_cast<long>(beatFrames / 4), piece.shadowGain,
                          -piece.leadPan);
            }
            prevDegree = n.degree;
        }
    }

    // Accompaniment over the chord plan.
    for (int bar = 0; bar < piece.bars; ++bar) {
        const int root = piece.chords[bar % piece.chords.size()];
        const long barStart = static_cast<long>(bar * barFrames);
        auto pattern = [&](Instrument instrument, const std::string& steps, int shift, float gain,
                           float pan) {
            if (instrument == Instrument::None || steps.empty()) {
                return;
            }
            // Anything but a digit is a rest. The degree adds up: root 2, shift 5 and step '4'
            // play degree 11. Multiplying by s before halving keeps an odd beat length from losing
            // half a frame per step.
            for (std::size_t s = 0; s < steps.size(); ++s) {
                if (steps[s] < '0' || steps[s] > '9') {
                    continue;
                }
                const int degree = root + shift + (steps[s] - '0');
                const long frame = barStart + static_cast<long>(s * beatFrames / 2) + jitter(4);
                place.add(play(instrument, piece.scale.hz(degree), beatSeconds * 0.5f,
                               piece.seed * 31 + bar * 17 + s),
                          frame, gain * (s % 2 == 0 ? 1.0f : 0.8f), pan);
            }
        };
        pattern(piece.arp, piece.arpPattern, piece.arpShift, piece.arpGain, 0.35f);
        pattern(piece.bass, piece.bassPattern, piece.bassShift, piece.bassGain, -0.15f);
        // Sounds for the whole bar and starts exactly on it, without jitter.
        if (piece.drone != Instrument::None) {
            place.add(play(piece.drone, piece.scale.hz(root + piece.droneShift),
                           static_cast<float>(barFrames) / kSampleRate, piece.seed + bar),
                      barStart, piece.droneGain, -0.3f);
        }
    }

    // Percussion.
    for (int bar = 0; bar < piece.bars; ++bar) {
        // With 4-bar phrases these are bars 3, 7, 11 and so on, counted from 0. Only the taiko has
        // a fill, and an empty one keeps the normal pattern.
        const bool fillBar = (bar + 1) % piece.phraseBars == 0;
        const long barStart = static_cast<long>(bar * barFrames);
        // The level scales the gain of every hit and is also passed to make; only the taiko uses
        // it there, as strength: 1.1 for 'X', 0.775 for 'o'.
        auto hits = [&](const std::string& steps, auto make, float gain, float pan) {
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const float level = levelOf(steps[s]);
                if (level > 0.0f) {
                    const long frame = barStart + static_cast<long>(s * beatFrames / 2) + jitter(3);
                    place.add(make(level, piece.seed * 53 + bar * 11 + s), frame,
                              gain * level * piece.percGain, pan);
                }
            }
        };
        const std::string& taiko =
            fillBar && !piece.taikoFill.empty() ? piece.taikoFill : piece.taiko;
        hits(
            taiko,
            [&](float level, std::uint64_t seed) {
                return Drum::taiko(piece.taikoHz, 0.6f + 0.5f * level, seed);
            },
            1.0f, 0.0f);
        hits(
            piece.shime, [](float, std::uint64_t seed) { return Drum::shime(420.0f, seed); }, 0.45f,
            0.25f);
        hits(
            piece.kane, [](float, std::uint64_t seed) { return Drum::kane(1350.0f, seed); }, 0.3f,
            -0.35f);
        hits(
            piece.rim, [](float, std::uint64_t seed) { return Drum::rim(seed); }, 0.35f, 0.1f);
        hits(
            piece.hyoshigi, [](float, std::uint64_t seed) { return Drum::hyoshigi(seed); }, 0.4f,
            -0.2f);
        hits(
            piece.tsuzumi, [](float, std::uint64_t seed) { return Drum::tsuzumi(290.0f, seed); },
            0.6f, 0.3f);
    }

    // Reverb must run before the fold, so that its tail past the loop's end is carried to the
    // start with those of the notes.
    Reverb(piece.room, 0.5f).apply(mix, piece.wet, 1.0f, 6.0f);
    mix.foldLoop(loop);
    return mix;
}

}  // namespace maros

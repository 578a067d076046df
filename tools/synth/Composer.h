#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/synth/Scale.h"
#include "tools/synth/Signal.h"

namespace maros {

// Composes and renders one looping piece from rules: a lead melody made of phrases (a seeded
// walk over the scale's degrees, opening with a written motif, each phrase closing on a held
// note), an accompaniment of arpeggios, a bass line and a drone over a chord plan, and
// percussion from step patterns. The loop holds a whole number of bars; notes and reverb that
// ring past the end are folded onto the start, so the loop joins seamlessly.
class Composer {
  public:
    enum class Instrument { Koto, Shamisen, Flute, Shakuhachi, Pad, Furin, None };

    struct Piece {
        Scale scale{Scale::Mode::Yo, 62};
        float bpm = 96.0f;
        int beatsPerBar = 4;
        int bars = 16;
        std::uint64_t seed = 1;

        // Lead: degrees are scale steps from the root, kept within [leadLow, leadHigh].
        Instrument lead = Instrument::Koto;
        int leadLow = 0, leadHigh = 9;
        float leadGain = 1.0f, leadPan = 0.0f;
        // Rhythm cells of one bar each, in beats; every cell must sum to beatsPerBar.
        std::vector<std::vector<double>> rhythms{{1, 1, 1, 1}};
        std::vector<int> motif;     // the first degrees of every "A" phrase
        std::string form = "AABA";  // one letter per phrase of phraseBars bars
        int phraseBars = 4;
        double restChance = 0.0;               // of a note that is not a phrase's last
        Instrument shadow = Instrument::None;  // doubles the lead an octave down, softly
        float shadowGain = 0.3f;

        // Accompaniment over the chord plan (one chord root degree per bar, cycled). Patterns
        // have one character per eighth note of a bar: '0'..'4' the chord's tones above its
        // root (in scale steps, two per chord tone), '.' a rest.
        std::vector<int> chords{0};
        Instrument arp = Instrument::None;
        std::string arpPattern;
        int arpShift = 0;  // degrees added to the arpeggio
        float arpGain = 0.5f;
        Instrument bass = Instrument::None;
        std::string bassPattern;
        int bassShift = -5;
        float bassGain = 0.6f;
        Instrument drone = Instrument::None;
        int droneShift = -5;
        float droneGain = 0.25f;

        // Percussion step patterns, one character per eighth of a bar: 'X' accent, 'x' normal,
        // 'o' ghost, '.' rest. A fill replaces the pattern in the last bar of every phrase.
        std::string taiko, taikoFill, shime, kane, rim, hyoshigi, tsuzumi;
        float taikoHz = 72.0f;
        float percGain = 0.7f;

        float room = 0.6f, wet = 0.25f;
    };

    // Why a piece cannot be rendered (cells that do not fill a bar, a form that does not
    // match the bar count, patterns longer than a bar, ...), or nothing when it can.
    static std::optional<std::string> validate(const Piece& piece);

    // Length of the loop in frames: bars × beats × a whole number of frames per beat.
    static std::size_t loopFrames(const Piece& piece);
    // The stereo loop, before loudness normalisation; an empty block when the piece is not
    // valid (the reason is logged).
    static Signal render(const Piece& piece);
};

}  // namespace maros

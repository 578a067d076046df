/*
 * Describes each looping piece as data for the composer and registers it in the recipe book under
 * a name. A shared helper fills in scale, tempo, form and seed, then each function adds its
 * melody, accompaniment, drums and room. Fields a function leaves alone keep the defaults of
 * `Composer::Piece`. Across the pieces, the rhythms add up to the bar's beats, the motif stays
 * between `leadLow` and `leadHigh`, and a pattern has two characters per beat; keep to this when
 * editing.
 */
#include "tools/synth/MusicRecipes.h"

#include "tools/synth/Composer.h"
#include "tools/synth/RecipeBook.h"

namespace maros {
namespace {

using I = Composer::Instrument;
using M = Scale::Mode;

// Sets what every piece must choose for itself. The seeds passed in run from 11 to 22 without
// repeats, so a new piece should take an unused one.
Composer::Piece piece(M mode, int root, float bpm, int beatsPerBar, const char* form,
                      std::uint64_t seed) {
    Composer::Piece p;
    p.scale = Scale(mode, root);
    p.bpm = bpm;
    p.beatsPerBar = beatsPerBar;
    p.form = form;
    // Each letter of the form stands for one phrase, so "AABAC" gives five times `phraseBars`. The
    // length is computed only here: changing `form` or `phraseBars` after this call would leave
    // `bars` out of step.
    p.bars = static_cast<int>(p.form.size()) * p.phraseBars;
    p.seed = seed;
    return p;
}

// The world map: bright and walking, yo scale, koto over shamisen and light drums.
Composer::Piece overworld() {
    auto p = piece(M::Yo, 62, 100, 4, "AABAC", 11);
    p.lead = I::Koto;
    p.leadLow = 0, p.leadHigh = 9;
    // Lengths in beats, one row to a bar: 0.5 + 0.5 + 1 + 2 = 4. A row with another sum would not
    // fit `beatsPerBar`.
    p.rhythms = {{1, 1, 2}, {1, 1, 1, 1}, {0.5, 0.5, 1, 2}, {2, 1, 1}, {1, 0.5, 0.5, 2}};
    p.motif = {2, 3, 4, 3, 2, 1, 2};
    // The shadowing flute, at 0.18, is set well under the arpeggio's 0.3 and the bass's 0.4.
    p.shadow = I::Flute;
    p.shadowGain = 0.18f;
    p.chords = {0, 0, 3, 2, 0, 4, 3, 0};
    p.arp = I::Koto, p.arpPattern = "0.2.4.2.", p.arpShift = -5, p.arpGain = 0.3f;
    p.bass = I::Shamisen, p.bassPattern = "0...3...", p.bassShift = -5, p.bassGain = 0.4f;
    // Eight characters for four beats, so the fifth one falls on beat three. The fill strikes four
    // times against the usual two.
    p.taiko = "X...x...", p.taikoFill = "X...x.xx", p.shime = "..x...x.", p.kane = "....x...";
    p.percGain = 0.5f;
    p.room = 0.5f, p.wet = 0.2f;
    return p;
}

// The first world's lullaby: slow, rocking, miyako-bushi, shakuhachi over soft koto.
Composer::Piece itsuki() {
    auto p = piece(M::Miyako, 64, 66, 3, "AABABA", 12);
    p.lead = I::Shakuhachi;
    p.leadLow = -2, p.leadHigh = 6;
    // Three beats to the bar here, so the rows add up to 3.
    p.rhythms = {{2, 1}, {1, 1, 1}, {3}, {1, 2}};
    p.motif = {3, 2, 3, 1, 0};
    p.chords = {0, 0, -1, 0, 1, 0, -1, 0};
    // Six characters rather than eight, to match the three-beat bar.
    p.arp = I::Koto, p.arpPattern = "0.2.4.", p.arpShift = -5, p.arpGain = 0.3f;
    p.drone = I::Pad, p.droneShift = -10, p.droneGain = 0.12f;
    p.room = 0.7f, p.wet = 0.3f;
    return p;
}

// Murky woods: in scale, low and sparse, a drone and far drums.
Composer::Piece murky() {
    auto p = piece(M::In, 57, 76, 4, "AABA", 13);
    p.lead = I::Shakuhachi;
    p.leadLow = -2, p.leadHigh = 5;
    p.rhythms = {{2, 2}, {1, 1, 2}, {3, 1}, {4}};
    p.motif = {0, 1, 0, -1};
    // The highest rest chance of the pieces; with the long note values it keeps the melody sparse.
    p.restChance = 0.25;
    p.chords = {0, 0, -1, 0, 1, 0, -1, -2};
    p.arp = I::Koto, p.arpPattern = "0...1...", p.arpShift = -5, p.arpGain = 0.35f;
    p.drone = I::Pad, p.droneShift = -5, p.droneGain = 0.2f;
    // One stroke in the ordinary bar and three in the fill. The tsuzumi enters on the fifth step,
    // where the ordinary taiko bar is silent.
    p.taiko = "o.......", p.taikoFill = "o...o.o.", p.tsuzumi = "....x...";
    p.taikoHz = 58.0f;
    p.percGain = 0.6f;
    p.room = 0.8f, p.wet = 0.35f;
    return p;
}

// A brisk shamisen tune of the second world, min'yo scale, with clappers.
Composer::Piece shari() {
    auto p = piece(M::Minyo, 62, 128, 4, "AABBAC", 14);
    p.lead = I::Shamisen;
    p.leadLow = 0, p.leadHigh = 8;
    // Mostly half beats; at 128 beats a minute each lasts about 0.23 s.
    p.rhythms = {{0.5, 0.5, 1, 0.5, 0.5, 1}, {1, 0.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 1, 1}};
    p.motif = {0, 2, 3, 2, 4, 3};
    p.chords = {0, 0, 2, 0, 3, 2, 1, 0};
    p.bass = I::Shamisen, p.bassPattern = "0.0.3.0.", p.bassShift = -5, p.bassGain = 0.35f;
    // The arpeggio enters on the third step, leaving the first to the bass.
    p.arp = I::Koto, p.arpPattern = "..2...4.", p.arpShift = 0, p.arpGain = 0.25f;
    p.taiko = "X..x..x.", p.taikoFill = "X..x.xxx", p.shime = "x.o.x.oo", p.hyoshigi = "x...x...";
    p.percGain = 0.55f;
    p.room = 0.4f, p.wet = 0.15f;
    return p;
}

// Rhythmic koto of the third world, in scale, with the hourglass drum.
Composer::Piece takoto() {
    auto p = piece(M::In, 64, 112, 4, "AABAB", 15);
    p.lead = I::Koto;
    p.leadLow = 0, p.leadHigh = 8;
    p.rhythms = {{0.5, 0.5, 0.5, 0.5, 1, 1}, {1, 1, 0.5, 0.5, 1}, {1.5, 0.5, 2}};
    p.motif = {0, 1, 3, 2, 1, 0};
    p.chords = {0, 0, 1, 0, -1, 0, 1, 2};
    p.arp = I::Koto, p.arpPattern = "0.2.1.3.", p.arpShift = -5, p.arpGain = 0.35f;
    // The taiko marks just the first step, so the tsuzumi on steps one, five and eight carries the
    // rhythm.
    p.taiko = "X.......", p.taikoFill = "X...x.x.", p.tsuzumi = "x...x..x";
    p.percGain = 0.6f;
    p.room = 0.5f, p.wet = 0.2f;
    return p;
}

// Summer festival: shinobue flute, yo scale, drums and the chan-chiki gong.
Composer::Piece summer() {
    auto p = piece(M::Yo, 65, 116, 4, "AABABC", 16);
    p.lead = I::Flute;
    // The range starts at 2, higher than in the other pieces, and the motif's 4 to 7 sits in the
    // middle of it. A motif note below 2 would fall outside.
    p.leadLow = 2, p.leadHigh = 10;
    p.rhythms = {{1, 0.5, 0.5, 2}, {0.5, 0.5, 1, 1, 1}, {1, 1, 2}, {1.5, 0.5, 1, 1}};
    p.motif = {5, 6, 7, 6, 5, 4};
    p.chords = {0, 0, 3, 0, 2, 3, 4, 0};
    p.arp = I::Koto, p.arpPattern = "0.2.4.2.", p.arpShift = -5, p.arpGain = 0.25f;
    p.bass = I::Shamisen, p.bassPattern = "0...3...", p.bassShift = -5, p.bassGain = 0.35f;
    p.taiko = "X..xX...", p.taikoFill = "X.xxX.xx", p.shime = "xoxo.oxo", p.kane = "x.x.x.x.";
    p.percGain = 0.5f;
    p.room = 0.5f, p.wet = 0.2f;
    return p;
}

// Autumn: a slow, wistful shakuhachi over koto, miyako-bushi.
Composer::Piece autumn() {
    auto p = piece(M::Miyako, 62, 84, 4, "AABAB", 17);
    p.lead = I::Shakuhachi;
    p.leadLow = 0, p.leadHigh = 7;
    p.rhythms = {{2, 1, 1}, {1, 1, 2}, {3, 1}, {1.5, 0.5, 2}};
    p.motif = {3, 4, 3, 2, 1};
    p.restChance = 0.1;
    p.chords = {0, 0, -1, -1, 1, 0, -1, 0};
    p.arp = I::Koto, p.arpPattern = "0.2.4...", p.arpShift = -5, p.arpGain = 0.35f;
    p.bass = I::Koto, p.bassPattern = "0.......", p.bassShift = -10, p.bassGain = 0.4f;
    // The only drum in this piece, one stroke per pattern; there is no taiko and therefore no
    // fill.
    p.tsuzumi = "x.......";
    p.percGain = 0.5f;
    p.room = 0.7f, p.wet = 0.3f;
    return p;
}

// Winter: very sparse high koto, glass chimes, a cold drone and a long room.
Composer::Piece winter() {
    auto p = piece(M::Miyako, 69, 60, 4, "AAB", 18);
    p.lead = I::Koto;
    p.leadLow = 0, p.leadHigh = 7;
    p.rhythms = {{2, 2}, {1, 1, 2}, {3, 1}, {4}};
    p.motif = {4, 3, 1, 0};
    p.restChance = 0.2;
    // Six chords where the other pieces list eight. At 60 beats a minute a four-beat bar lasts
    // four seconds.
    p.chords = {0, 0, -1, 0, 1, -1};
    p.arp = I::Furin, p.arpPattern = "0.......", p.arpShift = 5, p.arpGain = 0.12f;
    p.drone = I::Pad, p.droneShift = -10, p.droneGain = 0.15f;
    // No drum pattern is set, so `percGain` is left alone too. The room and wet values are the
    // largest of all the pieces.
    p.room = 0.95f, p.wet = 0.45f;
    return p;
}

// The first boss: fast and driving, in scale, shamisen riffs over pounding taiko.
Composer::Piece boss1() {
    auto p = piece(M::In, 52, 144, 4, "AABACAB", 19);
    p.lead = I::Shamisen;
    p.leadLow = 0, p.leadHigh = 8;
    p.rhythms = {
        {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1}, {1, 0.5, 0.5, 1, 1}, {0.5, 0.5, 1, 0.5, 0.5, 1}};
    p.motif = {0, 1, 0, 3, 2, 1, 0};
    p.chords = {0, 0, 1, 0, -1, 0, 1, 2};
    p.bass = I::Shamisen, p.bassPattern = "0.0.0.1.", p.bassShift = -5, p.bassGain = 0.45f;
    // The fill strikes all eight steps against five in the ordinary bar, and the shime has no
    // rests at all.
    p.taiko = "X.x.X.xx", p.taikoFill = "XxXxXXXX", p.shime = "oxoxoxox", p.rim = "...x...x";
    p.taikoHz = 66.0f;
    p.percGain = 0.7f;
    p.room = 0.4f, p.wet = 0.15f;
    return p;
}

// The second boss: urgent koto tremolo, miyako-bushi, drums and clappers.
Composer::Piece boss2() {
    auto p = piece(M::Miyako, 57, 132, 4, "AABACA", 20);
    p.lead = I::Koto;
    p.leadLow = 0, p.leadHigh = 9;
    p.rhythms = {{0.5, 0.5, 0.5, 0.5, 1, 1}, {1, 0.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}};
    p.motif = {3, 2, 1, 0, 1, 2};
    p.shadow = I::Shamisen;
    p.shadowGain = 0.3f;
    p.chords = {0, -1, 0, 1, 0, -1, -2, 0};
    // The tremolo comes from striking each note twice with no dots between: 0 0 2 2 0 0 4 4.
    p.arp = I::Koto, p.arpPattern = "00220044", p.arpShift = -5, p.arpGain = 0.25f;
    p.taiko = "X..X..X.", p.taikoFill = "X.X.XXXX", p.tsuzumi = "..x...x.", p.hyoshigi = "x.......";
    p.taikoHz = 62.0f;
    p.percGain = 0.7f;
    p.room = 0.5f, p.wet = 0.2f;
    return p;
}

// A won world: a festive flute tune with gong and drums, yo scale.
Composer::Piece fest() {
    auto p = piece(M::Yo, 67, 126, 4, "AABABA", 21);
    p.lead = I::Flute;
    p.leadLow = 0, p.leadHigh = 9;
    // Four half beats and a two-beat note also make 4, so rows may differ in note count but not in
    // total.
    p.rhythms = {{0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 1, 1}, {1, 1, 1, 1}, {0.5, 0.5, 0.5, 0.5, 2}};
    p.motif = {4, 5, 7, 5, 4, 2};
    p.chords = {0, 0, 3, 0, 4, 3, 2, 0};
    p.arp = I::Koto, p.arpPattern = "0.2.4.2.", p.arpShift = -5, p.arpGain = 0.3f;
    p.bass = I::Shamisen, p.bassPattern = "0.3.0.4.", p.bassShift = -5, p.bassGain = 0.35f;
    // The kane rests only on steps two and six, the busiest gong part of the pieces.
    p.taiko = "X.x.X.x.", p.taikoFill = "X.X.XxXx", p.shime = "xoxoxoxo", p.kane = "x.xxx.xx";
    p.percGain = 0.55f;
    p.room = 0.45f, p.wet = 0.18f;
    return p;
}

// The dragon king: slow and grave, in scale, low shakuhachi over a drone and great drums.
Composer::Piece dragon() {
    auto p = piece(M::In, 62, 64, 4, "AABA", 22);
    p.lead = I::Shakuhachi;
    p.leadLow = -2, p.leadHigh = 5;
    p.rhythms = {{2, 2}, {3, 1}, {1, 1, 2}, {4}};
    p.motif = {0, -1, 0, 1, 2};
    p.restChance = 0.2;
    // At 64 beats a minute a four-beat bar takes 3.75 s, so chord changes come slowly.
    p.chords = {0, 0, -1, 0, 0, 1, -1, 0};
    p.bass = I::Koto, p.bassPattern = "0.......", p.bassShift = -10, p.bassGain = 0.45f;
    p.drone = I::Pad, p.droneShift = -5, p.droneGain = 0.25f;
    p.taiko = "X.......", p.taikoFill = "X...x.x.";
    // The lowest taiko pitch among the pieces that set one.
    p.taikoHz = 52.0f;
    p.percGain = 0.8f;
    p.room = 0.85f, p.wet = 0.35f;
    return p;
}

// Stores the function pointer, not a finished piece: the piece is built and rendered each time the
// recipe runs, so registering costs almost nothing. The pointer is captured by value and the
// functions live as long as the program.
void add(RecipeBook& book, const char* name, Composer::Piece (*make)()) {
    book.add({name, RecipeBook::Kind::Music, [make] { return Composer::render(make()); }});
}

}  // namespace

void MusicRecipes::addTo(RecipeBook& book) {
    add(book, "overworld", overworld);
    add(book, "itsuki", itsuki);
    add(book, "murky", murky);
    add(book, "shari", shari);
    add(book, "takoto", takoto);
    add(book, "summer", summer);
    add(book, "autumn", autumn);
    add(book, "winter", winter);
    add(book, "boss1", boss1);
    add(book, "boss2", boss2);
    add(book, "fest", fest);
    add(book, "dragon", dragon);
}

}  // namespace maros

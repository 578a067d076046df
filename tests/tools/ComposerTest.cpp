/*
 * Checks that composed music loops cleanly and that scale degrees map to the right notes. One
 * valid short piece is the base of the composer tests: they measure its length, render it twice,
 * soften it to judge the join, or spoil one setting to see it refused. The scale tests stand apart
 * and compare degrees, negative ones included, with expected MIDI numbers.
 */
#include <gtest/gtest.h>

#include "tools/LoopJoin.h"
#include "tools/synth/Composer.h"
#include "tools/synth/Scale.h"

namespace maros {
namespace {

// A short, busy piece whose notes and reverb ring over the loop point.
Composer::Piece shortPiece() {
    // The settings depend on each other: form "AB" at 2 bars a phrase fills the 4 bars, each
    // rhythm cell adds up to the 4 beats of a bar, and each pattern has 8 steps, one bar's worth.
    // Change one alone and validate may refuse the piece, which breaks the tests built on it.
    Composer::Piece p;
    p.scale = Scale(Scale::Mode::Yo, 62);
    p.bpm = 150;
    p.form = "AB";
    p.phraseBars = 2;
    p.bars = 4;
    p.rhythms = {{1, 1, 1, 1}, {0.5, 0.5, 1, 2}};
    p.motif = {2, 3, 4};
    p.lead = Composer::Instrument::Koto;
    p.arp = Composer::Instrument::Koto;
    p.arpPattern = "0.2.4.2.";
    p.drone = Composer::Instrument::Pad;
    p.taiko = "X...x...";
    p.shime = "..x...x.";
    p.room = 0.9f;
    p.wet = 0.4f;
    return p;
}

TEST(ComposerLoop, HoldsAWholeNumberOfBars) {
    const auto p = shortPiece();
    // At 44100 frames a second, a beat of 0.4 s is 17640 frames; 4 bars of 4 beats then make
    // 282240.
    const std::size_t beat = 17640;  // 60 / 150 s
    EXPECT_EQ(Composer::loopFrames(p), 4u * 4u * beat);
    EXPECT_EQ(Composer::render(p).frames(), Composer::loopFrames(p));
}

// Soft attacks at the loop's start (flute, drone) and a long room ringing at its end: without
// the tail folded onto the start, the join would step from the ringing straight to silence.
Composer::Piece softPiece() {
    auto p = shortPiece();
    p.lead = Composer::Instrument::Flute;
    p.arp = Composer::Instrument::None;
    p.taiko.clear();
    p.shime.clear();
    return p;
}

TEST(ComposerLoop, JoinsAsSmoothlyAsItRunsElsewhere) {
    const Signal s = Composer::render(softPiece());
    // Each channel is judged by itself, so a click on one side cannot hide behind a smooth other
    // side.
    for (int channel = 0; channel < 2; ++channel) {
        const auto r = LoopJoin::judge(
            [&](std::size_t i) { return static_cast<double>(s.at(i, channel)); }, s.frames(), 2205);
        EXPECT_TRUE(r.ok()) << r.describe();
    }
}

TEST(ComposerLoop, RendersTheSameEveryTime) {
    // The samples are compared exactly, so any randomness in the rendering has to repeat from one
    // call to the next.
    EXPECT_EQ(Composer::render(shortPiece()).samples(), Composer::render(shortPiece()).samples());
}

// One way to break the valid piece: spoil changes it in place, and message is a part of the error
// text that validate must then return. The lambdas below capture nothing, which lets them convert
// to the plain function pointer.
struct BadPiece {
    const char* fault;
    void (*spoil)(Composer::Piece&);
    const char* message;
};

void PrintTo(const BadPiece& c, std::ostream* out) {
    *out << c.fault;
}

class ComposerValidate : public testing::TestWithParam<BadPiece> {};

// Each fault would render a loop whose parts drift apart or spill over the loop point.
TEST_P(ComposerValidate, RefusesAPieceThatCannotLoop) {
    auto p = shortPiece();
    // The untouched piece must pass first, so that the error below can only come from the spoiled
    // setting.
    ASSERT_FALSE(Composer::validate(p).has_value());
    GetParam().spoil(p);
    const auto error = Composer::validate(p);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(GetParam().message), std::string::npos) << *error;
    // Rendering must refuse the piece as well, with an empty signal instead of a faulty loop.
    EXPECT_EQ(Composer::render(p).frames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ComposerValidate,
    testing::Values(
        BadPiece{"short cell",
                 [](Composer::Piece& p) {
                     // This becomes the third cell, counted from 1 in the message, and lasts 3
                     // beats instead of 4.
                     p.rhythms.push_back({1, 1, 1});
                 },
                 "rhythm cell 3 lasts 3"},
        BadPiece{"form and bars", [](Composer::Piece& p) { p.bars = 5; }, "does not fill 5 bars"},
        BadPiece{"long pattern", [](Composer::Piece& p) { p.taiko = "X...x...x"; },
                 "longer than a bar of 8"},
        BadPiece{"no chords", [](Composer::Piece& p) { p.chords.clear(); }, "one chord"},
        BadPiece{"tempo", [](Composer::Piece& p) { p.bpm = 0; }, "tempo"}));

struct ScaleCase {
    Scale::Mode mode;
    int degree;
    int midi;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << " degree " << c.degree;
}

class ScaleDegrees : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleDegrees, MapToTheirNotes) {
    const auto c = GetParam();
    EXPECT_EQ(Scale(c.mode, 60).midi(c.degree), c.midi);
}

// Five degrees make an octave, and negative ones count down from the tonic at 60. In Yo, degree 4
// is 69, so -1 is the same note an octave lower, 57, and -6 lower still, 45. In mode In, degree 9
// is degree 4 an octave up.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScaleDegrees,
    testing::Values(ScaleCase{Scale::Mode::Yo, 0, 60}, ScaleCase{Scale::Mode::Yo, 4, 69},
                    ScaleCase{Scale::Mode::Yo, 5, 72}, ScaleCase{Scale::Mode::Yo, -1, 57},
                    ScaleCase{Scale::Mode::Yo, -5, 48}, ScaleCase{Scale::Mode::Yo, -6, 45},
                    ScaleCase{Scale::Mode::In, 1, 61}, ScaleCase{Scale::Mode::In, 9, 82},
                    ScaleCase{Scale::Mode::Miyako, 4, 68}, ScaleCase{Scale::Mode::Miyako, -2, 55},
                    ScaleCase{Scale::Mode::Minyo, 1, 63}, ScaleCase{Scale::Mode::Ryukyu, 6, 76}));

}  // namespace
}  // namespace maros

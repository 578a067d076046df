/*
 * Checks how text is split into lines by giving a breaker a width measure and comparing the lines
 * it returns. Most tests measure by counting code points, so a width reads as a number of
 * characters. A table of named cases pins exact output, while a sweep over widths 4 to 16 checks
 * rules that must hold at each of them. The sweep judges line starts and ends with the same two
 * static predicates that the last test pins down.
 */
#include "engine/display/LineBreaker.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/storage/Utf8.h"

namespace maros {
namespace {

using Lines = std::vector<std::string>;

// Every character one unit wide: widths are counts of characters.
double charCount(std::string_view text) {
    return static_cast<double>(utf8Length(text));
}

// One row of the table. The name becomes part of the generated test's name, so it must be unique
// and made of letters, digits or underscores.
struct BreakCase {
    const char* name;
    std::string text;
    // In the measure's units; the "noLimit" row shows that 0 turns wrapping off.
    double width;
    Lines expected;

    // GoogleTest finds this by argument-dependent lookup and prints the name for a parameter, not
    // the bytes of the struct.
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class LineBreaking : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksAsTheRulesSay) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(LineBreaker(charCount).breakLines(c.text, c.width), c.expected);
}

// Where a plain cut would break a rule, the character before it moves down too: at width 3
// "あいう。えお" cannot leave "。" to start a line, so "う" goes with it, giving "あい", "う。え", "お". When
// even that leaves no place to break, the line overruns its width, as "コー" does at width 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    testing::Values(
        BreakCase{"japaneseAnywhere", "あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
        BreakCase{"fits", "あいう", 3, {"あいう"}},
        BreakCase{"periodNeverStartsALine", "あいう。えお", 3, {"あい", "う。え", "お"}},
        BreakCase{"commaAndClosingBracket", "あい、う」えお", 2, {"あ", "い、", "う」", "えお"}},
        BreakCase{"smallKanaStayWithTheirSyllable", "きゃきゃきゃ", 3, {"きゃ", "きゃ", "きゃ"}},
        BreakCase{"openingBracketNeverEndsALine", "あい「うえ」お", 3, {"あい", "「う", "え」お"}},
        BreakCase{"longVowelHangsWhenNothingElseFits", "コーヒー", 1, {"コー", "ヒー"}},
        BreakCase{"closingMarksHangOnANarrowLine", "あ！？", 1, {"あ！？"}},
        BreakCase{"latinWordsKeptWhole", "the quick brown fox", 10, {"the quick", "brown fox"}},
        BreakCase{"spacesAtABreakDropped", "ab   cd", 2, {"ab", "cd"}},
        BreakCase{"leadingIndentKept", "  ab", 10, {"  ab"}},
        BreakCase{"wordWiderThanTheLineSplit",
                  "supercalifragilistic",
                  8,
                  {"supercal", "ifragili", "stic"}},
        BreakCase{"latinPunctuationStaysWithItsWord", "yes, no", 4, {"yes,", "no"}},
        BreakCase{"mixedScripts", "これはtestです", 5, {"これは", "testで", "す"}},
        BreakCase{"explicitNewlines", "あい\nう\n\nえ", 10, {"あい", "う", "", "え"}},
        BreakCase{"crlf", "あい\r\nう", 10, {"あい", "う"}},
        BreakCase{"trailingNewline", "あ\n", 10, {"あ", ""}},
        BreakCase{"newlinesAndWrapping", "あいうえ\nお", 2, {"あい", "うえ", "お"}},
        BreakCase{"noLimit", "あいうえお", 0, {"あいうえお"}}, BreakCase{"empty", "", 5, {""}},
        BreakCase{"invalidBytesKept", "あ\xFFい", 1, {"あ", "\xFF", "い"}},
        // Widths count code points here, so a mark or a joined emoji adds width but is never
        // cut from its character.
        BreakCase{"marksStayWithTheirLetter",
                  "か\u3099か\u3099か\u3099",
                  3,
                  {"か\u3099", "か\u3099", "か\u3099"}},
        BreakCase{"emojiSequencesStayWhole",
                  "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1EF\U0001F1F5",
                  2,
                  {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F1EF\U0001F1F5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample has no spaces or newlines, which a break would drop, so joining the lines must give
// back the exact text.
TEST(LineBreaker, EveryLineObeysKinsokuAndTheWidthAndNothingIsLost) {
    const std::string text =
        "「あいうえお」と、彼は言った。「ちょっと待って！」ラーメンを食べよう。"
        "（小さな声で）ええ、そうね……。";
    const LineBreaker breaker(charCount);
    // Starts at 4 because the longest runs that may not be broken, "「ちょっ" and "ね……。", are four
    // characters long; a narrower line would have to overrun and fail the width check.
    for (int width = 4; width <= 16; ++width) {
        const Lines lines = breaker.breakLines(text, width);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // Stops the test here, since the checks below read the first character of the line.
            ASSERT_FALSE(line.empty()) << "width " << width;
            joined += line;
            EXPECT_LE(charCount(line), width) << "width " << width << " line " << line;
            // The first line is exempt: its start is the start of the text and was not chosen by a
            // break.
            EXPECT_TRUE(LineBreaker::mayStartLine(utf8CharAt(line, 0).codePoint) || i == 0)
                << "width " << width << " line " << line;
            // Characters vary in byte length, so the last one is found by stepping from the front;
            // `last` ends as the offset where it begins.
            std::size_t last = 0;
            for (std::size_t o = 0; o < line.size(); o += utf8CharAt(line, o).size) {
                last = o;
            }
            EXPECT_TRUE(LineBreaker::mayEndLine(utf8CharAt(line, last).codePoint) ||
                        i + 1 == lines.size())
                << "width " << width << " line " << line;
        }
        EXPECT_EQ(joined, text) << "width " << width;
    }
}

TEST(LineBreaker, UsesTheMeasureItIsGiven) {
    // Wide "W" and narrow "i": the same count of characters breaks differently.
    const LineBreaker breaker([](std::string_view text) {
        double width = 0;
        for (char c : text) {
            // Works byte by byte, which is enough for the ASCII sample.
            width += c == 'W' ? 3.0 : c == ' ' ? 1.0 : 1.0;
        }
        return width;
    });
    // "WW" measures 3 + 3 = 6 and fills the line, and "ii ii" measures 5. Counting characters
    // instead, "WW ii" would be 5 and fit on the first line.
    EXPECT_EQ(breaker.breakLines("WW ii ii", 6), (Lines{"WW", "ii ii"}));
}

// Closing marks, small kana and the long vowel mark may end a line but not start one, opening
// brackets are the reverse, and ordinary characters may do both. The casts make a failure print
// the code point as a number.
TEST(LineBreaker, KinsokuClasses) {
    for (char32_t c : std::u32string(U"。、」）！？ゃょっーァ…")) {
        EXPECT_FALSE(LineBreaker::mayStartLine(c)) << static_cast<unsigned>(c);
        EXPECT_TRUE(LineBreaker::mayEndLine(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : std::u32string(U"「（『【")) {
        EXPECT_FALSE(LineBreaker::mayEndLine(c)) << static_cast<unsigned>(c);
        EXPECT_TRUE(LineBreaker::mayStartLine(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : std::u32string(U"あア漢a1")) {
        EXPECT_TRUE(LineBreaker::mayStartLine(c));
        EXPECT_TRUE(LineBreaker::mayEndLine(c));
    }
}

}  // namespace
}  // namespace maros

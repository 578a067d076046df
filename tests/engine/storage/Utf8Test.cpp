/*
 * Pins down how the UTF-8 helpers treat well-formed text and broken bytes: counting, decoding at a
 * byte offset, cutting by character position, literal replacement and cleaning. One rule runs
 * through the tests: an invalid byte counts as one character of its own, so lengths, ranges and
 * repaired text agree. Length, range and replacement cases are tables fed to a TEST_P body through
 * GetParam, while the cleaning cases run in a plain loop.
 */
#include "engine/storage/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace maros {
namespace {

// The name is used twice: PrintTo shows it in failure output, and the suite's name generator makes
// it the test's suffix. GoogleTest therefore needs it unique within the table and made of letters,
// digits or underscores.
struct LengthCase {
    const char* name;
    std::string text;
    std::size_t length;

    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class Utf8Length : public testing::TestWithParam<LengthCase> {};

TEST_P(Utf8Length, CountsCodePointsAndEachInvalidByteOnce) {
    EXPECT_EQ(utf8Length(GetParam().text), GetParam().length);
}

// Bad sequences are counted byte by byte: a whole あ followed by two bytes of a cut-off one gives 1
// + 2 = 3, and the encoded surrogate ED A0 80 gives 3, not 1. The literal is split after \x80
// because a following b would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Length,
                         testing::Values(LengthCase{"empty", "", 0},
                                         LengthCase{"ascii", "kamome", 6},
                                         LengthCase{"japanese", "新規登録", 4},
                                         LengthCase{"tenJapanese", "ああああああああああ", 10},
                                         LengthCase{"mixed", "A子😀b", 4},
                                         LengthCase{"strayContinuation",
                                                    "a\x80"
                                                    "b",
                                                    3},
                                         LengthCase{"truncatedAtEnd", "あ\xE3\x81", 3},
                                         LengthCase{"truncatedInside",
                                                    "\xE3\x81"
                                                    "a",
                                                    3},
                                         LengthCase{"overlong", "\xC0\xAF", 2},
                                         LengthCase{"surrogate", "\xED\xA0\x80", 3},
                                         LengthCase{"aboveUnicode", "\xF4\x90\x80\x80", 4},
                                         LengthCase{"byteFF", "\xFF\xFE", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, CharAtDecodesAndFlagsInvalidBytes) {
    // The index passed to utf8CharAt is a byte offset: あ fills 0 to 2, a is at 3, FF at 4, and 5
    // is the end of the text, where size 0 tells a scan to stop.
    const std::string text = "あa\xFF";
    const Utf8Char first = utf8CharAt(text, 0);
    EXPECT_EQ(first.size, 3u);
    EXPECT_EQ(first.codePoint, U'あ');
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(utf8CharAt(text, 3).codePoint, U'a');
    const Utf8Char bad = utf8CharAt(text, 4);
    EXPECT_EQ(bad.size, 1u);
    EXPECT_FALSE(bad.valid);
    EXPECT_EQ(utf8CharAt(text, 5).size, 0u);
}

struct SubCase {
    const char* name;
    std::string text;
    long long first;
    long long last;
    std::string expected;

    friend void PrintTo(const SubCase& c, std::ostream* os) { *os << c.name; }
};

class Utf8Sub : public testing::TestWithParam<SubCase> {};

TEST_P(Utf8Sub, TakesCharactersFirstToLastCountedFromOne) {
    const SubCase& c = GetParam();
    EXPECT_EQ(utf8Sub(c.text, c.first, c.last), c.expected);
}

// With five characters, -1 means 5 and -2 means 4, so (-2, -1) yields the last two. Bounds outside
// the text are clamped, 0 and -100 to 1 and 100 to the length, and a start after the end gives an
// empty string. In the last case a, FF, あ and 80 are characters 1 to 4, and the bad bytes stay
// unrepaired.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Utf8Sub,
    testing::Values(SubCase{"firstTen", "一二三四五六七八九十十一", 1, 10, "一二三四五六七八九十"},
                    SubCase{"middle", "あいうえお", 2, 4, "いうえ"},
                    SubCase{"toEnd", "あいうえお", 3, -1, "うえお"},
                    SubCase{"lastTwo", "あいうえお", -2, -1, "えお"},
                    SubCase{"zeroIsOne", "あいう", 0, 1, "あ"},
                    SubCase{"pastEndClamped", "あいう", 2, 100, "いう"},
                    SubCase{"farNegativeClamped", "あいう", -100, 2, "あい"},
                    SubCase{"emptyRange", "あいう", 3, 2, ""},
                    SubCase{"startPastEnd", "あいう", 4, 9, ""}, SubCase{"emptyText", "", 1, 5, ""},
                    SubCase{"invalidKeptWhole",
                            "a\xFF"
                            "あ\x80",
                            2, 4,
                            "\xFF"
                            "あ\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string pattern;
    std::string replacement;
    std::string expected;

    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

class Utf8Replace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Utf8Replace, ReplacesEveryLiteralOccurrence) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(utf8ReplaceAll(c.text, c.pattern, c.replacement), c.expected);
}

// Matching goes on after the inserted text: ^n^n with ^n replaced by ^n^n gives four copies, not
// an endless expansion. In ^k^^k the matches start at bytes 0 and 3, which leaves the lone ^ at 2.
// An empty pattern changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Utf8Replace,
    testing::Values(ReplaceCase{"name", "^nよ、よく来た。^nの力を見せよ", "^n", "太郎",
                                "太郎よ、よく来た。太郎の力を見せよ"},
                    ReplaceCase{"caretIsLiteral", "^k^^k", "^k", "動詞", "動詞^動詞"},
                    ReplaceCase{"noOccurrence", "こんにちは", "^n", "x", "こんにちは"},
                    ReplaceCase{"emptyPattern", "abc", "", "x", "abc"},
                    ReplaceCase{"replacementHoldsPattern", "^n^n", "^n", "^n^n", "^n^n^n^n"},
                    ReplaceCase{"nonOverlapping", "aaaa", "aa", "b", "bb"},
                    ReplaceCase{"toEmpty", "^n様", "^n", "", "様"},
                    ReplaceCase{"invalidBytesKept", "\xFF^n\x80", "^n", "名", "\xFF名\x80"},
                    // A pattern made of a character's tail bytes never cuts into that character.
                    ReplaceCase{"noMatchInsideACharacter", "あ", "\x81\x82", "x", "あ"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CleanCase {
    const char* name;
    std::string text;
    std::string repaired;    // utf8Repaired
    std::string fieldInput;  // utf8FieldInput
};

TEST(Utf8Clean, InvalidSequencesBecomeReplacementCharactersAndTheFieldDropsControls) {
    const std::string fffd = "\xEF\xBF\xBD";
    // Strings with an embedded NUL are built with an explicit length, since construction from a
    // plain literal stops at the first NUL.
    const std::vector<CleanCase> cases = {
        {"valid text is unchanged", "新規登録 A😀", "新規登録 A😀", "新規登録 A😀"},
        {"stray and truncated bytes",
         "a\xFF"
         "b\xE3\x81",
         "a" + fffd + "b" + fffd + fffd, "a" + fffd + "b" + fffd + fffd},
        {"overlong and surrogate", "\xC0\xAF\xED\xA0\x80", fffd + fffd + fffd + fffd + fffd,
         fffd + fffd + fffd + fffd + fffd},
        {"C0 and C1 controls, DEL",
         std::string("a\0b\tc\r\nd\x7F"
                     "e\xC2\x85"
                     "f",
                     14),
         std::string("a\0b\tc\r\nd\x7F"
                     "e\xC2\x85"
                     "f",
                     14),
         "abcdef"},
        {"bidi overrides and isolates", "\u202Eabc\u202C\u2066x\u2069\u202A",
         "\u202Eabc\u202C\u2066x\u2069\u202A", "abcx"},
        {"line separators", "a\u2028b\u2029", "a\u2028b\u2029", "ab"},
        {"joiners and marks stay", "\U0001F468\u200D\U0001F469 e\u0301 \u200F",
         "\U0001F468\u200D\U0001F469 e\u0301 \u200F", "\U0001F468\u200D\U0001F469 e\u0301 \u200F"},
    };
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Repair touches only malformed bytes, so controls and bidi overrides survive it; the
        // field filter removes those too, but keeps joiners, combining marks and U+200F.
        EXPECT_EQ(utf8Repaired(c.text), c.repaired);
        EXPECT_EQ(utf8FieldInput(c.text), c.fieldInput);
    }
}

}  // namespace
}  // namespace maros

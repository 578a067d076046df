/*
 * Runs one table of texts through the grapheme functions, so that counting, cutting, finding
 * starts and judging invisibility are held to the same idea of a character. A row states what each
 * function should return, and the loop names the row in any failure. The functions take UTF-8
 * bytes, including ones that do not decode.
 */
#include "engine/storage/Graphemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maros {
namespace {

struct GraphemeCase {
    const char* name;
    std::string text;
    std::size_t count;     // user-perceived characters
    std::string firstTwo;  // utf8FirstGraphemes(text, 2)
    bool invisible;
};

TEST(Graphemes, CountCutAndInvisibilityByUserPerceivedCharacters) {
    // Three people of 4 bytes each and two joiners of 3 come to 18 bytes, yet count as one
    // character.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 5 code points
    const std::string flag = "\U0001F1EF\U0001F1F5";                          // 2 code points
    const std::string thumb = "\U0001F44D\U0001F3FD";                         // skin tone
    // An undecodable byte is a visible character of its own: "a\xFF\x80" counts 3, and its first
    // two are 2 bytes. A text is invisible when none of its characters shows, so a single "x"
    // among blanks makes it visible.
    const std::vector<GraphemeCase> cases = {
        {"empty", "", 0, "", true},
        {"plain kana", "たろう", 3, "たろ", false},
        {"family emoji whole", family + family + "a", 3, family + family, false},
        {"flag and skin tone", flag + thumb + "x", 3, flag + thumb, false},
        {"letter with two marks", "e\u0301\u0323a", 2, "e\u0301\u0323a", false},
        {"kana with a combining voicing mark", "か\u3099き", 2, "か\u3099き", false},
        {"Hangul jamo syllable", "\u1100\u1161\u11A8가", 2, "\u1100\u1161\u11A8가", false},
        {"Devanagari conjunct", "\u0915\u094D\u0937\u093Fअ", 2, "\u0915\u094D\u0937\u093Fअ", false},
        {"heart with emoji selector", "\u2764\uFE0F!", 2, "\u2764\uFE0F!", false},
        {"stray bytes count alone", "a\xFF\x80", 3, "a\xFF", false},
        {"spaces", " \u3000\t ", 4, " \u3000", true},
        // ZWSP stands alone like a control; ZWNJ and ZWJ then join as one character.
        {"zero-width and joiners", "\u200B\u200C\u200D\uFEFF\u2060", 4, "\u200B\u200C\u200D", true},
        {"bidi marks and overrides", "\u200E\u200F\u202E\u2066", 4, "\u200E\u200F", true},
        {"Hangul fillers", "\u3164\u115F\uFFA0", 3, "\u3164\u115F", true},
        {"braille blank and soft hyphen", "\u2800\u00AD", 2, "\u2800\u00AD", true},
        {"variation selector and tag", "\uFE0F\U000E0041", 1, "\uFE0F\U000E0041", true},
        {"one visible among invisibles", "\u200B\u3000x\u200B", 4, "\u200B\u3000", false},
        {"stray byte is visible", "\u200B\xFF", 2, "\u200B\xFF", false},
    };
    for (const GraphemeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8GraphemeCount(c.text), c.count);
        EXPECT_EQ(utf8FirstGraphemes(c.text, 2), c.firstTwo);
        // Asking for more characters than there are has to give the text back unchanged, stray
        // bytes included.
        EXPECT_EQ(utf8FirstGraphemes(c.text, 100), c.text);
        EXPECT_EQ(utf8FirstGraphemes(c.text, 0), "");
        EXPECT_EQ(utf8GraphemeStarts(c.text).size(), c.count);
        EXPECT_EQ(utf8IsInvisible(c.text), c.invisible);
    }
}

}  // namespace
}  // namespace maros

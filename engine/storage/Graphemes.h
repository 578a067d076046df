#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace maros {

// UTF-8 text by user-perceived characters (extended grapheme clusters, as ICU finds them): a
// letter with its combining marks, a flag, a family emoji joined by zero-width joiners, a
// Hangul syllable of jamo each count as one. A byte that begins no well-formed sequence counts
// as a character of its own.

std::size_t utf8GraphemeCount(std::string_view text);

// The first `count` user-perceived characters, never ending inside one.
std::string utf8FirstGraphemes(std::string_view text, std::size_t count);

// Byte offsets at which a user-perceived character begins, ascending, the first 0 (none for an
// empty text); text.size() is not included.
std::vector<std::size_t> utf8GraphemeStarts(std::string_view text);

// True when nothing of the text would show: it is empty or holds only white space (U+0020,
// U+3000, ...), control and format characters (zero-width space and joiners, bidi marks, the
// byte-order mark, ...), default-ignorable code points (variation selectors, Hangul fillers,
// the soft hyphen, tags, ...) and U+2800 BRAILLE PATTERN BLANK. A byte that is not UTF-8 is
// visible (it is drawn as U+FFFD).
bool utf8IsInvisible(std::string_view text);

}  // namespace maros

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace maros {

// UTF-8 text by characters (code points).
//
// Invalid input is never rejected and never lost: each byte that does not begin a well-formed
// sequence (stray continuation bytes, truncated or overlong sequences, surrogates, values above
// U+10FFFF) counts as one character of its own and is copied through unchanged.

struct Utf8Char {
    std::size_t size = 0;    // bytes, 1 to 4; 0 only at the end of the text
    char32_t codePoint = 0;  // U+FFFD for an invalid byte
    bool valid = false;
};

// The character starting at byteOffset (which must be at most text.size()).
Utf8Char utf8CharAt(std::string_view text, std::size_t byteOffset);

std::size_t utf8Length(std::string_view text);

// Characters first to last, both included, counted from 1 as the screens count them; a
// negative index counts from the end (-1 is the last character). Indices are clamped to the
// text; an empty range gives "". utf8Sub(s, 1, 10) is the first ten characters.
std::string utf8Sub(std::string_view text, long long first, long long last = -1);

// Every occurrence of pattern, matched literally and left to right without overlap, replaced
// by replacement ("^n" -> the user's name). An empty pattern changes nothing.
std::string utf8ReplaceAll(std::string_view text, std::string_view pattern,
                           std::string_view replacement);

// The text with every byte that does not begin a well-formed sequence replaced by U+FFFD, so
// that it is valid UTF-8 (what the JSON writer, the stored files and the fonts require).
std::string utf8Repaired(std::string_view text);

// What a one-line text field takes of typed or pasted text: repaired as above, without control
// characters (U+0000-U+001F, U+007F-U+009F), line and paragraph separators (U+2028, U+2029),
// and bidirectional overrides, embeddings and isolates (U+202A-U+202E, U+2066-U+2069), which
// would reorder the text drawn after them.
std::string utf8FieldInput(std::string_view text);

}  // namespace maros

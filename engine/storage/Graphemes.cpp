/*
 * Splits UTF-8 text into user-perceived characters and tells whether a text would show anything.
 * The counting, cutting and listing functions share one scan that yields the byte offset where
 * each character starts; nothing is cached, so each call walks the whole text again. The
 * visibility test goes by single code points instead and stops at the first visible one.
 */
#include "engine/storage/Graphemes.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/storage/Utf8.h"

namespace maros {

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// Offsets where a character begins, from ICU's character break iterator over the UTF-8 bytes
// (whose native indices are byte offsets). Falls back to code points if ICU fails.
std::vector<std::size_t> clusterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    if (text.empty()) {
        return starts;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextCloser> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    // ubrk_open takes UTF-16 only, so the iterator is opened without text and given the UTF-8
    // through the UText afterwards. A failure in any of the three calls leaves status failed and
    // ends in the fallback below.
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> breaks(
        U_SUCCESS(status) ? ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status) : nullptr);
    if (U_SUCCESS(status)) {
        ubrk_setUText(breaks.get(), utext.get(), &status);
    }
    if (U_FAILURE(status)) {
        // Here a combining mark counts separately: e followed by U+0301 gives offsets 0 and 1.
        for (std::size_t offset = 0; offset < text.size();
             offset += utf8CharAt(text, offset).size) {
            starts.push_back(offset);
        }
        return starts;
    }
    int32_t begin = ubrk_first(breaks.get());
    for (int32_t end = ubrk_next(breaks.get()); end != UBRK_DONE;
         begin = end, end = ubrk_next(breaks.get())) {
        const auto from = static_cast<std::size_t>(begin);
        const auto to = std::min(static_cast<std::size_t>(end), text.size());
        starts.push_back(from);
        // ICU reads an invalid sequence as one U+FFFD that marks may join; here each byte that
        // begins no well-formed sequence is a character of its own.
        for (std::size_t b = from + utf8CharAt(text, from).size; b < to;) {
            // A text of the two bytes E2 82, a cut-off sequence, is one cluster 0..2 to ICU; this
            // adds offset 1, so it counts as two.
            const Utf8Char c = utf8CharAt(text, b);
            if (!c.valid) {
                starts.push_back(b);
            }
            b += c.size;
        }
    }
    return starts;
}

bool invisible(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    if (u_isUWhiteSpace(cp) || u_hasBinaryProperty(cp, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
        return true;
    }
    const int8_t type = u_charType(cp);
    // U+2800 has a symbol category, so no test above catches it.
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || c == 0x2800;
}

}  // namespace

std::vector<std::size_t> utf8GraphemeStarts(std::string_view text) {
    return clusterStarts(text);
}

std::size_t utf8GraphemeCount(std::string_view text) {
    return clusterStarts(text).size();
}

std::string utf8FirstGraphemes(std::string_view text, std::size_t count) {
    const std::vector<std::size_t> starts = clusterStarts(text);
    // Also covers empty text, where starts has no element to index.
    if (count >= starts.size()) {
        return std::string(text);
    }
    // The cut falls where the first dropped character starts: with starts 0, 3, 4 and count 2,
    // bytes 0 to 3 are kept.
    return std::string(text.substr(0, starts[count]));
}

bool utf8IsInvisible(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Char c = utf8CharAt(text, offset);
        if (!c.valid || !invisible(c.codePoint)) {
            return false;
        }
        offset += c.size;
    }
    return true;
}

}  // namespace maros

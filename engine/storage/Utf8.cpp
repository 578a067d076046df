/*
 * Splits UTF-8 text into characters, with utf8CharAt as the one place that judges bytes. The other
 * functions step through the text by the size it returns, so they agree on where a character
 * starts and on how broken bytes count. Nothing is kept between calls, and a character index is
 * found by walking from the start, so each call takes time linear in the text.
 */
#include "engine/storage/Utf8.h"

#include <utf8.h>

#include <algorithm>

namespace maros {

namespace {

// Bytes a sequence with this lead byte claims; 0 for a byte that cannot lead one.
std::size_t claimedSize(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // The top bits give the length: 0xC3 & 0xE0 is 0xC0, so 0xC3 claims two bytes. Only the claim
    // is read here; 0xC0 claims two as well and is refused later by the validity check.
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

// Byte offset of the character with 0-based index `index`, or text.size() past the end.
std::size_t offsetOf(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index && offset < text.size(); ++i) {
        offset += utf8CharAt(text, offset).size;
    }
    return offset;
}

}  // namespace

Utf8Char utf8CharAt(std::string_view text, std::size_t byteOffset) {
    if (byteOffset >= text.size()) {
        return {};
    }
    const std::size_t size = claimedSize(static_cast<unsigned char>(text[byteOffset]));
    // The claim is checked against the bytes left before any is read, so a sequence cut off by the
    // end of the text counts as invalid. The subtraction cannot wrap, as byteOffset is below the
    // size here.
    if (size != 0 && size <= text.size() - byteOffset) {
        const char* begin = text.data() + byteOffset;
        // is_valid rejects overlong forms, surrogates and values above U+10FFFF as well.
        if (utf8::is_valid(begin, begin + size)) {
            const char* it = begin;
            return {size, static_cast<char32_t>(utf8::unchecked::next(it)), true};
        }
    }
    // One byte, never zero, so that loops adding the size always move on.
    return {1, U'\uFFFD', false};
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += utf8CharAt(text, offset).size) {
        ++count;
    }
    return count;
}

std::string utf8Sub(std::string_view text, long long first, long long last) {
    const long long length = static_cast<long long>(utf8Length(text));
    // With five characters, -2 gives 5 - 2 + 1 = 4, and -9 gives 0. A 0 is raised to 1 as the
    // first index but as the last one leaves the range empty.
    auto fromEnd = [length](long long index) {
        return index < 0 ? (index < -length ? 0 : length + index + 1) : index;
    };
    first = std::max(1LL, fromEnd(first));
    last = std::min(length, fromEnd(last));
    if (first > last) {
        return {};
    }
    // The end is measured from begin, not from the start again. For characters 2 to 3 of "aéb",
    // begin is 1 and the next two characters take 3 bytes, so the end is 4.
    const std::size_t begin = offsetOf(text, static_cast<std::size_t>(first - 1));
    const std::size_t end =
        begin + offsetOf(text.substr(begin), static_cast<std::size_t>(last - first + 1));
    return std::string(text.substr(begin, end - begin));
}

std::string utf8ReplaceAll(std::string_view text, std::string_view pattern,
                           std::string_view replacement) {
    // An empty pattern would match at every offset and move on by nothing, so the loop would never
    // end.
    if (pattern.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        // Matches start on character boundaries only, so a pattern can never take the tail
        // bytes of a character.
        if (text.substr(offset).starts_with(pattern)) {
            // The replacement goes straight to the output and is not searched again: "aa" to "b"
            // turns "aaa" into "ba".
            out.append(replacement);
            offset += pattern.size();
            continue;
        }
        const std::size_t size = utf8CharAt(text, offset).size;
        out.append(text.substr(offset, size));
        offset += size;
    }
    return out;
}

namespace {

bool keptInField(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool separator = c == 0x2028 || c == 0x2029;
    const bool bidiControl = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return !control && !separator && !bidiControl;
}

template <class Keep>
std::string repairedKeeping(std::string_view text, Keep keep) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD
    std::string out;
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Char c = utf8CharAt(text, offset);
        // An invalid byte is replaced without asking keep. A three-byte sequence missing its last
        // byte gives two U+FFFD, so the output can grow longer than the text.
        if (!c.valid) {
            out.append(replacement);
        } else if (keep(c.codePoint)) {
            out.append(text.substr(offset, c.size));
        }
        offset += c.size;
    }
    return out;
}

}  // namespace

std::string utf8Repaired(std::string_view text) {
    return repairedKeeping(text, [](char32_t) { return true; });
}

std::string utf8FieldInput(std::string_view text) {
    return repairedKeeping(text, keptInField);
}

}  // namespace maros

#include "engine/display/LineBreaker.h"

#include <algorithm>
#include <utility>

#include "engine/storage/Graphemes.h"
#include "engine/storage/Utf8.h"

namespace maros {

namespace {

// Closing brackets and punctuation, iteration marks, small kana and the long-vowel mark
// (JIS X 4051 classes 2 to 6, with the small kana of class 11 and the Latin counterparts).
constexpr std::u32string_view kNoLineStart =
    U"!),.:;?]}"
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー‐゠–〜～…‥"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"」』）］｝〕〉》】〙〗〟’”｠"
    U"｡｣､･ｰｧｨｩｪｫｬｭｮｯ";

// Opening brackets and quotes (JIS X 4051 class 1).
constexpr std::u32string_view kNoLineEnd = U"([{「『（［｛〔〈《【〘〖〝‘“｟｢";

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Characters that form unbreakable words with their neighbours: Latin, Greek, Cyrillic and
// the like, digits and ASCII punctuation. Scripts from CJK radicals (U+2E80) upwards, and
// invalid bytes, break between any two characters.
bool isWordChar(char32_t c) {
    return !isSpace(c) && c < 0x2E80;
}

// One user-perceived character: a line never ends inside one (between a letter and its marks,
// inside a flag or an emoji joined by ZWJ). Its class is that of its first code point.
struct Glyph {
    std::size_t begin = 0;  // byte offsets into the paragraph
    std::size_t end = 0;
    char32_t code = 0;
};

std::vector<Glyph> glyphsOf(std::string_view paragraph) {
    const std::vector<std::size_t> starts = utf8GraphemeStarts(paragraph);
    std::vector<Glyph> glyphs;
    glyphs.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : paragraph.size();
        glyphs.push_back({starts[i], end, utf8CharAt(paragraph, starts[i]).codePoint});
    }
    return glyphs;
}

// Whether a line may end before glyph i (0 < i < size).
bool breakBefore(const std::vector<Glyph>& glyphs, std::size_t i) {
    const char32_t prev = glyphs[i - 1].code;
    const char32_t cur = glyphs[i].code;
    if (isSpace(cur)) {
        return false;  // spaces stay on the line they follow and are trimmed there
    }
    if (isSpace(prev)) {
        return true;
    }
    if (isWordChar(prev) && isWordChar(cur)) {
        return false;
    }
    return LineBreaker::mayStartLine(cur) && LineBreaker::mayEndLine(prev);
}

}  // namespace

LineBreaker::LineBreaker(TextMeasure measure) : measure_(std::move(measure)) {}

bool LineBreaker::mayStartLine(char32_t c) {
    return kNoLineStart.find(c) == std::u32string_view::npos;
}

bool LineBreaker::mayEndLine(char32_t c) {
    return kNoLineEnd.find(c) == std::u32string_view::npos;
}

std::vector<std::string> LineBreaker::breakLines(std::string_view text, double maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (paragraph.ends_with('\r')) {
            paragraph.remove_suffix(1);
        }
        breakParagraph(paragraph, maxWidth, lines);
        if (newline == std::string_view::npos) {
            break;
        }
        start = newline + 1;
    }
    return lines;
}

void LineBreaker::breakParagraph(std::string_view paragraph, double maxWidth,
                                 std::vector<std::string>& lines) const {
    if (maxWidth <= 0.0 || !measure_) {
        lines.emplace_back(paragraph);
        return;
    }
    const std::vector<Glyph> glyphs = glyphsOf(paragraph);
    const std::size_t count = glyphs.size();

    // The text of glyphs [from, to) without trailing spaces.
    auto lineText = [&](std::size_t from, std::size_t to) {
        while (to > from && isSpace(glyphs[to - 1].code)) {
            --to;
        }
        if (to == from) {
            return std::string_view{};
        }
        return paragraph.substr(glyphs[from].begin, glyphs[to - 1].end - glyphs[from].begin);
    };
    auto fits = [&](std::size_t from, std::size_t to) {
        return measure_(lineText(from, to)) <= maxWidth;
    };

    std::size_t from = 0;
    bool first = true;
    while (true) {
        if (!first) {
            // A wrapped line never starts with the spaces at its break.
            while (from < count && isSpace(glyphs[from].code)) {
                ++from;
            }
        }
        if (from >= count) {
            if (first) {
                lines.emplace_back();
            }
            return;
        }
        first = false;

        // Greedy: the furthest break opportunity whose line still fits.
        std::size_t lastFit = from;
        std::size_t to = from + 1;
        bool rest = false;
        for (; to <= count; ++to) {
            if (to < count && !breakBefore(glyphs, to)) {
                continue;
            }
            if (!fits(from, to)) {
                break;
            }
            lastFit = to;
            if (to == count) {
                rest = true;
                break;
            }
        }
        if (rest) {
            lines.emplace_back(lineText(from, count));
            return;
        }
        if (lastFit > from) {
            lines.emplace_back(lineText(from, lastFit));
            from = lastFit;
            continue;
        }

        // Not even the first break fits: a word wider than the line, or a run that kinsoku
        // keeps together. Take as many characters as fit (at least one), let characters that
        // may not start a line hang on this one, and do not end it on an opening bracket.
        std::size_t end = from + 1;
        while (end < count && fits(from, end + 1)) {
            ++end;
        }
        while (end < count && !mayStartLine(glyphs[end].code)) {
            ++end;
        }
        while (end > from + 1 && !mayEndLine(glyphs[end - 1].code)) {
            --end;
        }
        lines.emplace_back(lineText(from, end));
        from = end;
    }
}

}  // namespace maros

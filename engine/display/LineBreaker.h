#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace maros {

// Width of a run of UTF-8 text in any unit, the same unit as the width limit.
using TextMeasure = std::function<double(std::string_view)>;

// Breaks text into lines no wider than a limit, for width-bounded texts. Pure: no fonts, no
// SDL; the measure decides widths.
//
// Rules:
// - "\n" always ends a line ("\r\n" counts as one); empty lines are kept.
// - Japanese (and any text without spaces) may break between any two characters, except that
//   closing punctuation, small kana and the long-vowel mark never begin a line
//   (。、」）！？ゃょっー and the like) and opening brackets never end one (「（ and the like): the
//   break moves back by a character, or the character joins the line above when no earlier break
//   fits.
// - Latin words (runs without spaces) stay whole where they fit on a line; a word wider than
//   the whole width is split by characters. Spaces at a break are dropped.
// - Characters are user-perceived ones: a line never ends inside a letter with its marks, a
//   flag or an emoji sequence.
// - A single character wider than the limit gets a line of its own. A limit of 0 or below
//   breaks only at "\n".
class LineBreaker {
  public:
    explicit LineBreaker(TextMeasure measure);

    std::vector<std::string> breakLines(std::string_view text, double maxWidth) const;

    // Kinsoku classes of one code point.
    static bool mayStartLine(char32_t c);
    static bool mayEndLine(char32_t c);

  private:
    void breakParagraph(std::string_view paragraph, double maxWidth,
                        std::vector<std::string>& lines) const;

    TextMeasure measure_;
};

}  // namespace maros

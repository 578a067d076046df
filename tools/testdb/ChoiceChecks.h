#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/testdb/TsvTable.h"

namespace maros {

// The checks on the four choices of a question that keep a right answer from standing out,
// and on the questions of the whole bank. One object sees every category table of one build:
//   - a question text asked twice anywhere in the bank;
//   - a right answer (the key) also among its wrong choices, or a wrong choice given twice;
//   - a table whose key is strictly the longest of the four choices, in characters, in more
//     than maxKeyLongestShare of its rows;
//   - a punctuation mark (see isMark) found in keys of a table and in none of its wrong choices.
// Each fault is added to errors as "file:line: message"; a fault of a whole table names the
// first row concerned and lists the others.
class ChoiceChecks {
  public:
    static constexpr int maxKeyLongestPercent = 35;

    // rows hold question, correct, wrong1, wrong2, wrong3, CATEGORY, in file order.
    void checkTable(const std::string& file, const std::vector<TsvTable::Row>& rows,
                    std::vector<std::string>& errors);

    // True for the punctuation marks that may not be the key's alone: brackets, the middle
    // dot, wave dashes, commas, stops, slashes and the like, full-width or ASCII.
    static bool isMark(char32_t c);

  private:
    std::map<std::string, std::string> firstAsked_;  // question text -> "file:line"
};

}  // namespace maros

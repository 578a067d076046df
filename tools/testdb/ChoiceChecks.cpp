/*
 * Finds answer choices that give the key away and questions asked more than once, and appends a
 * message about them to the caller's list. checkTable walks the rows once, reporting row faults as
 * it meets them while it gathers key lengths and punctuation marks, then judges the table as a
 * whole. The map of questions outlives the call, so repeats between files are found only when one
 * object checks them all.
 */
#include "tools/testdb/ChoiceChecks.h"

#include <utf8.h>

#include <iterator>
#include <set>
#include <string_view>

namespace maros {

namespace {

// Cell 0 is the question, 1 the key and 2 to 4 the wrong choices. choiceCells counts the key too,
// so the loops below stop before 2 + 4 - 1 = 5, the CATEGORY cell.
constexpr std::size_t keyCell = 1;
constexpr std::size_t firstWrongCell = 2;
constexpr std::size_t choiceCells = 4;

// Lengths and marks go by code point, not byte: a kana takes three bytes in UTF-8 but counts as
// one here. Malformed UTF-8 makes the conversion throw.
std::u32string toCodePoints(const std::string& text) {
    std::u32string out;
    utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

std::set<char32_t> marksIn(const std::string& text) {
    std::set<char32_t> marks;
    for (char32_t c : toCodePoints(text)) {
        if (ChoiceChecks::isMark(c)) {
            marks.insert(c);
        }
    }
    return marks;
}

std::string toUtf8(char32_t c) {
    std::string out;
    utf8::append(c, std::back_inserter(out));
    return out;
}

std::string lineList(const std::vector<int>& lines) {
    std::string out;
    for (int line : lines) {
        out += (out.empty() ? "" : ", ") + std::to_string(line);
    }
    return out;
}

}  // namespace

bool ChoiceChecks::isMark(char32_t c) {
    static constexpr std::u32string_view marks =
        U"・･（）()［］[]｛｝{}〔〕【】「」『』〈〉《》〜～~、。，．,.：:；;／/"
        U"＼＋+＝=？?！!…‥―－-＊*";
    return marks.find(c) != std::u32string_view::npos;
}

void ChoiceChecks::checkTable(const std::string& file, const std::vector<TsvTable::Row>& rows,
                              std::vector<std::string>& errors) {
    auto at = [&](int line) { return file + ":" + std::to_string(line) + ": "; };
    std::vector<int> keyLongest;
    std::map<char32_t, std::vector<int>> keyMarks;  // mark -> lines whose key holds it
    std::set<char32_t> wrongMarks;
    for (const auto& row : rows) {
        const std::vector<std::string>& cells = row.cells;
        const std::string where = file + ":" + std::to_string(row.line);
        // emplace keeps an existing entry, so a third copy is also reported against the first
        // place.
        const auto [first, inserted] = firstAsked_.emplace(cells[0], where);
        if (!inserted) {
            errors.push_back(at(row.line) + "the question is already asked at " + first->second);
        }
        const std::string& key = cells[keyCell];
        for (std::size_t i = firstWrongCell; i < firstWrongCell + choiceCells - 1; ++i) {
            const std::string column = "wrong" + std::to_string(i - firstWrongCell + 1);
            if (cells[i] == key) {
                errors.push_back(at(row.line) + "the key \"" + key + "\" is also " + column);
            }
            for (std::size_t j = firstWrongCell; j < i; ++j) {
                if (cells[j] == cells[i] && cells[i] != key) {
                    errors.push_back(at(row.line) + column + " repeats wrong" +
                                     std::to_string(j - firstWrongCell + 1));
                }
            }
        }
        const std::size_t keyLength = toCodePoints(key).size();
        // A tie clears the flag: a key of 5 characters beside wrong choices of 5, 3 and 2 is not
        // counted.
        bool longest = true;
        for (std::size_t i = firstWrongCell; i < firstWrongCell + choiceCells - 1; ++i) {
            longest = longest && keyLength > toCodePoints(cells[i]).size();
            for (char32_t mark : marksIn(cells[i])) {
                wrongMarks.insert(mark);
            }
        }
        if (longest) {
            keyLongest.push_back(row.line);
        }
        for (char32_t mark : marksIn(key)) {
            keyMarks[mark].push_back(row.line);
        }
    }
    // Integer test of keyLongest / rows > maxKeyLongestPercent / 100.
    if (!rows.empty() && keyLongest.size() * 100 > rows.size() * maxKeyLongestPercent) {
        // With 20 rows, 7 such keys give 700 against 700 and pass; 8 give 800 and are reported.
        errors.push_back(at(keyLongest.front()) + "the key is the longest choice in " +
                         std::to_string(keyLongest.size()) + " of " + std::to_string(rows.size()) +
                         " rows, more than " + std::to_string(maxKeyLongestPercent) +
                         " %; give wrong choices of the key's length (lines " +
                         lineList(keyLongest) + ")");
    }
    for (const auto& [mark, lines] : keyMarks) {
        // One wrong choice anywhere in the table clears the mark for every key, but only by the
        // same code point: an ASCII bracket does not clear a full-width one.
        if (wrongMarks.count(mark) == 0) {
            errors.push_back(at(lines.front()) + "\"" + toUtf8(mark) +
                             "\" is in keys and in no wrong choice of the table (lines " +
                             lineList(lines) + ")");
        }
    }
}

}  // namespace maros

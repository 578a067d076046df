#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/Category.h"
#include "shell/QuestionRecord.h"

namespace maros {
class Random;
}  // namespace maros

// The test draw of the test run.
namespace maros::questionsDB {

// count questions drawn over the tables whose flag is set, visited in the order doushi,
// jodoushi, joshi (flag jyoshi), keigo, keiyoushi, tango; qtype is the table's name. Reads
// databasePath (the resource folder's test.db) afresh on every call. Empty when no flag is set,
// count is below 1, or no chosen table could be read or holds a row (all logged).
std::vector<QuestionRecord> populateWithQuestions(int count, const TestFlags& flags,
                                                  const std::string& databasePath, Random& random);

// One draw: row `row` (from 0) of chosen list `list` (from 0, in visiting order).
struct DrawPick {
    std::size_t list;
    std::size_t row;

    bool operator==(const DrawPick&) const = default;
};

// The draw over chosen lists of the given sizes, in visiting order. Draw i (from 1) is
// scheduled on list ((i - 1) mod k) + 1, so list j gets ceil((count - j + 1) / k) draws; each
// draw takes a uniformly random remaining row out of its list. When the scheduled list is
// exhausted, the next list after it in cyclic order that still holds rows serves instead; only
// when every list is exhausted are all lists refilled, so that a row repeats. Returns count
// picks in draw order, or none when the lists hold no row at all.
std::vector<DrawPick> drawPicks(const std::vector<std::size_t>& sizes, int count, Random& random);

// drawPicks over lists already read, as records.
std::vector<QuestionRecord> drawQuestions(const std::vector<std::vector<QuestionRecord>>& chosen,
                                          int count, Random& random);

}  // namespace maros::questionsDB

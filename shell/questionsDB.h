#pragma once

#include <string>
#include <vector>

#include "shell/QuestionRecord.h"

namespace maros {
class Random;
struct TestFlags;
}  // namespace maros

// The test draw of the test run.
namespace maros::questionsDB {

// count questions drawn over the tables whose flag is set, visited in the order doushi,
// jodoushi, joshi (flag jyoshi), keigo, keiyoushi, tango; qtype is the table's name. Reads
// databasePath (the resource folder's test.db) afresh on every call. Empty when no flag is set,
// count is below 1, or no chosen table could be read or holds a row (all logged).
std::vector<QuestionRecord> populateWithQuestions(int count, const TestFlags& flags,
                                                  const std::string& databasePath, Random& random);

// The draw over chosen lists already read, in visiting order. Draw i (from 1) is scheduled on
// list ((i - 1) mod k) + 1, so list j gets ceil((count - j + 1) / k) draws; each draw takes a
// uniformly random remaining record out of its list. When the scheduled list is exhausted, the
// next list after it in cyclic order that still holds records serves instead; only when every
// list is exhausted are all lists refilled, so that a row repeats. Returns count records in
// draw order, or none when the lists hold no record at all.
std::vector<QuestionRecord> drawQuestions(std::vector<std::vector<QuestionRecord>> chosen,
                                          int count, Random& random);

}  // namespace maros::questionsDB

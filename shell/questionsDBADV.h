#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/QuestionRecord.h"

// The stage slice of a story battle.
namespace maros::questionsDBADV {

// Rows first to last of a table of n rows for stage 1 to 6, counted from 1, both included:
// first = floor((stage - 1) n / 6) + 1, last = ceil(stage n / 6), in integer arithmetic.
// For n = 0 the slice is empty (last = first - 1).
struct StageSlice {
    std::size_t first;
    std::size_t last;

    bool operator==(const StageSlice&) const = default;
};
StageSlice stageSliceBounds(int stage, std::size_t n);

// The stage slice of table categoryKey of databasePath in stored order, with qtype =
// categoryKey. Empty (logged) for a stage outside 1 to 6, an unknown category key, or a
// database or table that cannot be read; empty for an empty table.
std::vector<QuestionRecord> populateWithQuestions(int stage, const std::string& categoryKey,
                                                  const std::string& databasePath);

}  // namespace maros::questionsDBADV

/*
 * Cuts a category's table into six stage slices and returns the one asked for. The stage and the
 * key are checked before the database is opened, and stageSliceBounds then turns the row count
 * into the range to keep.
 */
#include "shell/questionsDBADV.h"

#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "shell/QuestionBankDatabase.h"
#include "shell/QuestionBankKeys.h"

namespace maros::questionsDBADV {

// With n = 10, stage 1 gives rows 1 to 2 and stage 2 gives 2 to 4: neighbours share a row where 6
// does not divide stage * n. stage must be at least 1, as s - 1 is unsigned and would wrap.
StageSlice stageSliceBounds(int stage, std::size_t n) {
    const auto s = static_cast<std::size_t>(stage);
    return StageSlice{(s - 1) * n / 6 + 1, (s * n + 5) / 6};
}

std::vector<QuestionRecord> populateWithQuestions(int stage, const std::string& categoryKey,
                                                  const std::string& databasePath) {
    if (stage < 1 || stage > 6) {
        logError("question bank: stage ", stage, " is outside 1 to 6");
        return {};
    }
    // The key is spliced into the statement, so only the six table names pass.
    if (!QuestionBankKeys::isCategoryKey(categoryKey)) {
        logError("question bank: unknown category key \"", categoryKey, "\"");
        return {};
    }
    auto db = QuestionBankDatabase::open(databasePath);
    if (!db) {
        return {};
    }
    auto rows = db->readQuestions("SELECT * FROM " + categoryKey, categoryKey);
    if (!rows || rows->empty()) {
        return {};
    }
    // rows is not empty here, so first is at least 1 and last at most n. Taking 1 from first gives
    // the starting offset, and last serves unchanged as the exclusive end.
    const StageSlice slice = stageSliceBounds(stage, rows->size());
    return std::vector<QuestionRecord>(
        std::make_move_iterator(rows->begin() + static_cast<std::ptrdiff_t>(slice.first - 1)),
        std::make_move_iterator(rows->begin() + static_cast<std::ptrdiff_t>(slice.last)));
}

}  // namespace maros::questionsDBADV

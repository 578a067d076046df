#include "shell/questionsDBgakushuu.h"

#include "engine/core/Log.h"
#include "shell/QuestionBankDatabase.h"
#include "shell/QuestionBankKeys.h"

namespace maros::questionsDBgakushuu {

std::vector<QuestionRecord> populateWithQuestions(const std::string& gKind,
                                                  const std::string& gSubKind,
                                                  const std::string& databasePath) {
    if (!QuestionBankKeys::isCategoryKey(gKind) || !QuestionBankKeys::isSubcategoryKey(gSubKind)) {
        logError("question bank: unknown study keys \"", gKind, "\" / \"", gSubKind, "\"");
        return {};
    }
    auto db = QuestionBankDatabase::open(databasePath);
    if (!db) {
        return {};
    }
    auto rows =
        db->readQuestions("SELECT * FROM " + gKind + " WHERE CATEGORY = '" + gSubKind + "' ", "");
    return rows ? std::move(*rows) : std::vector<QuestionRecord>{};
}

}  // namespace maros::questionsDBgakushuu

#include "shell/setumeiDB.h"

#include "engine/core/Log.h"
#include "shell/QuestionBankDatabase.h"
#include "shell/QuestionBankKeys.h"

namespace maros::setumeiDB {

std::vector<ExplanationRecord> populateWithQuestions(const std::string& gKind,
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
        db->readExplanations("SELECT * FROM SETSUMEI WHERE CATEGORY = '" + gKind + gSubKind + "' ");
    return rows ? std::move(*rows) : std::vector<ExplanationRecord>{};
}

}  // namespace maros::setumeiDB

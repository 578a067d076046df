/*
 * Fetches the explanations for a study category and subcategory from the one table SETSUMEI.
 */
#include "shell/setumeiDB.h"

#include "shell/QuestionBankDatabase.h"

namespace maros::setumeiDB {

std::vector<ExplanationRecord> populateWithQuestions(const std::string& gKind,
                                                     const std::string& gSubKind,
                                                     const std::string& databasePath) {
    auto db = QuestionBankDatabase::openForStudy(gKind, gSubKind, databasePath);
    if (!db) {
        return {};
    }
    // CATEGORY here holds both keys joined without a separator, so the order gKind, then gSubKind
    // matters.
    auto rows =
        db->readExplanations("SELECT * FROM SETSUMEI WHERE CATEGORY = '" + gKind + gSubKind + "' ");
    // A failed read comes back as an empty list.
    return rows ? std::move(*rows) : std::vector<ExplanationRecord>{};
}

}  // namespace maros::setumeiDB

/*
 * Fetches the study questions of one subcategory, with gKind naming the table and gSubKind the
 * rows.
 */
#include "shell/questionsDBgakushuu.h"

#include "shell/QuestionBankDatabase.h"

namespace maros::questionsDBgakushuu {

std::vector<QuestionRecord> populateWithQuestions(const std::string& gKind,
                                                  const std::string& gSubKind,
                                                  const std::string& databasePath) {
    // Both keys become part of the statement's text, so this call, which also receives them, must
    // succeed before the query is built.
    auto db = QuestionBankDatabase::openForStudy(gKind, gSubKind, databasePath);
    if (!db) {
        return {};
    }
    auto rows =
        db->readQuestions("SELECT * FROM " + gKind + " WHERE CATEGORY = '" + gSubKind + "' ", "");
    // A failed read gives an empty list, which the caller cannot tell from no match.
    return rows ? std::move(*rows) : std::vector<QuestionRecord>{};
}

}  // namespace maros::questionsDBgakushuu

#pragma once

#include <string>
#include <vector>

#include "shell/QuestionRecord.h"

// The study questions of the flipcard list.
namespace maros::questionsDBgakushuu {

// Every row of table gKind (a category key) whose CATEGORY is gSubKind (a subcategory key),
// in stored order, without qtype. Empty when none match; empty and logged when either key is
// not one of the known keys (they are spliced into the statement) or the database or table
// cannot be read.
std::vector<QuestionRecord> populateWithQuestions(const std::string& gKind,
                                                  const std::string& gSubKind,
                                                  const std::string& databasePath);

}  // namespace maros::questionsDBgakushuu

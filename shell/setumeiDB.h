#pragma once

#include <string>
#include <vector>

#include "shell/ExplanationRecord.h"

// The explanation cards of the flipcard list.
namespace maros::setumeiDB {

// Every row of SETSUMEI whose CATEGORY is gKind directly followed by gSubKind (tango and
// doushi match tangodoushi), in stored order. Empty when none match; empty and logged when
// either key is unknown or the database or table cannot be read.
std::vector<ExplanationRecord> populateWithQuestions(const std::string& gKind,
                                                     const std::string& gSubKind,
                                                     const std::string& databasePath);

}  // namespace maros::setumeiDB

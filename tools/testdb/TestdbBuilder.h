#pragma once

#include <string>
#include <vector>

namespace maros {

// Builds test.db from a folder of tab-separated sources:
//   <category>.tsv           header question, correct, wrong1, wrong2, wrong3, CATEGORY;
//                            CATEGORY is one of the category's subcategory keys
//   SETSUMEI-<category>.tsv  header front, back, CATEGORY; CATEGORY is the category key
//                            directly followed by one of its subcategory keys
// for the six category keys. Each category file becomes the table of its name; the
// explanation files are joined into SETSUMEI in the order doushi, keiyoushi, joshi, jodoushi,
// keigo, tango. Stored order is file order. A missing file gives an empty table and a warning.
// The question rows must also pass ChoiceChecks (no question asked twice in the bank, choices
// that do not give the key away).
class TestdbBuilder {
  public:
    struct Report {
        bool ok = false;
        std::vector<std::string> errors;    // "file:line: message"
        std::vector<std::string> warnings;  // missing or ignored files
        std::vector<std::pair<std::string, int>> rowsPerTable;
    };

    // Writes outputPath only when every source is sound: the database is built beside it and
    // renamed over it, so a failed build leaves the previous file untouched.
    static Report build(const std::string& sourceDir, const std::string& outputPath);
};

}  // namespace maros

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/ExplanationRecord.h"
#include "shell/QuestionRecord.h"
#include "shell/QuestionRows.h"

struct sqlite3;

namespace maros {

// One read-only connection to test.db for the length of one reader call. Every failure (a
// file that is missing or not a database, a missing table or column, a failed step) is logged
// as an error naming the file and the statement, and comes back as nullopt. Rows come back in
// the order SQLite returns them (stored order for a statement without ORDER BY); a NULL cell
// reads as "".
class QuestionBankDatabase {
  public:
    // The file must exist: it is opened read-only and never created.
    static std::optional<QuestionBankDatabase> open(const std::string& path);

    // open, for a reader whose statement splices in a category and a subcategory key: both
    // must be known keys, or nothing is opened and the pair is logged.
    static std::optional<QuestionBankDatabase> openForStudy(const std::string& categoryKey,
                                                            const std::string& subcategoryKey,
                                                            const std::string& path);

    QuestionBankDatabase(QuestionBankDatabase&& other) noexcept;
    QuestionBankDatabase& operator=(QuestionBankDatabase&& other) noexcept;
    QuestionBankDatabase(const QuestionBankDatabase&) = delete;
    QuestionBankDatabase& operator=(const QuestionBankDatabase&) = delete;
    ~QuestionBankDatabase();

    // Runs sql and reads the columns question, correct, wrong1, wrong2 and wrong3 by name.
    std::optional<QuestionRows> readQuestionRows(const std::string& sql);

    // The same rows as QuestionRecords whose qtype is the one given.
    std::optional<std::vector<QuestionRecord>> readQuestions(const std::string& sql,
                                                             const std::string& qtype);

    // Runs sql and reads the columns front and back by name.
    std::optional<std::vector<ExplanationRecord>> readExplanations(const std::string& sql);

  private:
    QuestionBankDatabase(sqlite3* db, std::string path);

    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace maros

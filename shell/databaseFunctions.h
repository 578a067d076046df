#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace maros {

// The high-score store, scores.db in the documents folder: one table `scorest` of names
// (`content`) and whole-number scores (`content2`). It holds one connection from its making
// to its end (the app keeps it until it exits). Every score it stores or compares is the
// current score rounded up to a whole number. A file that cannot be opened or a statement
// that fails is logged with the file's name; the store then keeps nothing and every query
// reads as an empty table.
//
// No screen of the app uses it.
class DatabaseFunctions {
  public:
    // A name or a score, in the order populateScoresFN lists them.
    using Value = std::variant<std::string, long long>;

    DatabaseFunctions(const std::filesystem::path& file, std::function<double()> currentScore);
    ~DatabaseFunctions();
    DatabaseFunctions(const DatabaseFunctions&) = delete;
    DatabaseFunctions& operator=(const DatabaseFunctions&) = delete;

    // Stores the current score under `name`; both are bound parameters of the statement.
    void resetWithNewName(std::string_view name);
    // Whether the current score would enter the best three: always with fewer than three rows
    // stored; otherwise when it reaches the best or the second score, or beats the third.
    bool checkScores();
    // Name and score of the best three rows, best first: up to six values.
    std::vector<Value> populateScoresFN();
    void deleteData();

    bool isOpen() const { return db_ != nullptr; }

  private:
    struct Row {
        std::string name;
        long long score;
    };
    std::vector<Row> rowsBestFirst();
    long long roundedScore() const;
    bool run(const char* sql);

    std::string file_;
    std::function<double()> currentScore_;
    sqlite3* db_ = nullptr;
};

}  // namespace maros

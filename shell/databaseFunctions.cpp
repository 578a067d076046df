/*
 * Keeps scores in an SQLite table and answers questions about the best three. Writing and
 * comparing both take the score from the callback through roundedScore, so they use the same whole
 * number. rowsBestFirst is the only reader, and both checkScores and populateScoresFN build on it.
 * A null db_ marks a store that could not be set up, and the operations on the table test for it
 * first.
 */
#include "shell/databaseFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace maros {

namespace {
constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS scorest (id INTEGER PRIMARY KEY autoincrement, content, content2 "
    "INTEGER);";
constexpr const char* insertRow = "INSERT INTO scorest VALUES (NULL, ?, ?);";
// The reader takes columns by position, so the table's order id, content, content2 must hold. Rows
// with equal scores come in no promised order.
constexpr const char* selectRows = "SELECT * FROM scorest ORDER BY content2 DESC";
constexpr const char* deleteRows = "DELETE FROM scorest;";
constexpr std::size_t bestCount = 3;
}  // namespace

DatabaseFunctions::DatabaseFunctions(const std::filesystem::path& file,
                                     std::function<double()> currentScore)
    : file_(file.string()), currentScore_(std::move(currentScore)) {
    // SQLite can hand back a connection even when opening fails; it carries the error text and
    // still has to be closed. Closing a null one does nothing.
    if (sqlite3_open(file_.c_str(), &db_) != SQLITE_OK) {
        logError("high scores: cannot open ", file_, ": ",
                 db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // A connection without its table is dropped as well, so a non-null db_ means the table was
    // there at start.
    if (!run(createTable)) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

DatabaseFunctions::~DatabaseFunctions() {
    sqlite3_close(db_);
}

// For statements without parameters or result rows; db_ must be open. The error text is allocated
// by SQLite and so is released with sqlite3_free.
bool DatabaseFunctions::run(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        logError("high scores: ", file_, ": ", sql, ": ", message != nullptr ? message : "");
        sqlite3_free(message);
        return false;
    }
    return true;
}

long long DatabaseFunctions::roundedScore() const {
    // 12.1 becomes 13, and a missing callback gives 0.
    const double score = currentScore_ ? std::ceil(currentScore_()) : 0.0;
    // A score that is not a number, or beyond what a column holds, is stored as 0.
    if (!std::isfinite(score) || std::fabs(score) > 9.0e15) {
        logError("high scores: score ", score, " is not a storable whole number; 0 is used");
        return 0;
    }
    return static_cast<long long>(score);
}

void DatabaseFunctions::resetWithNewName(std::string_view name) {
    if (db_ == nullptr) {
        return;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, insertRow, -1, &statement, nullptr) != SQLITE_OK) {
        logError("high scores: ", file_, ": ", insertRow, ": ", sqlite3_errmsg(db_));
        return;
    }
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite take its own copy of the text.
    sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, roundedScore());
    if (sqlite3_step(statement) != SQLITE_DONE) {
        logError("high scores: ", file_, ": ", insertRow, ": ", sqlite3_errmsg(db_));
    }
    sqlite3_finalize(statement);
}

std::vector<DatabaseFunctions::Row> DatabaseFunctions::rowsBestFirst() {
    std::vector<Row> rows;
    if (db_ == nullptr) {
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, selectRows, -1, &statement, nullptr) != SQLITE_OK) {
        logError("high scores: ", file_, ": ", selectRows, ": ", sqlite3_errmsg(db_));
        return rows;
    }
    // Starting at SQLITE_ROW lets the loop stop at three rows without the check below taking that
    // for an error; a shorter table ends with SQLITE_DONE.
    int rc = SQLITE_ROW;
    while (rows.size() < bestCount && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Result columns count from 0, unlike bound parameters, so 1 is the name. The text is
        // copied into the row because SQLite's pointer lasts only until the next step.
        const unsigned char* name = sqlite3_column_text(statement, 1);
        rows.push_back({name != nullptr ? reinterpret_cast<const char*>(name) : "",
                        sqlite3_column_int64(statement, 2)});
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        logError("high scores: ", file_, ": ", selectRows, ": ", sqlite3_errmsg(db_));
    }
    sqlite3_finalize(statement);
    return rows;
}

bool DatabaseFunctions::checkScores() {
    const std::vector<Row> rows = rowsBestFirst();
    if (rows.size() < bestCount) {
        return true;
    }
    const long long s = roundedScore();
    // With 50, 40, 30 stored, 30 fails but 31 passes. With 30, 30, 30 a score of 30 passes, as it
    // equals the second.
    return s >= rows[0].score || s >= rows[1].score || s > rows[2].score;
}

std::vector<DatabaseFunctions::Value> DatabaseFunctions::populateScoresFN() {
    std::vector<Value> values;
    for (const Row& row : rowsBestFirst()) {
        values.emplace_back(row.name);
        values.emplace_back(row.score);
    }
    return values;
}

void DatabaseFunctions::deleteData() {
    if (db_ != nullptr) {
        // Only the rows go; the table stays, and autoincrement keeps new ids from reusing old
        // ones.
        run(deleteRows);
    }
}

}  // namespace maros

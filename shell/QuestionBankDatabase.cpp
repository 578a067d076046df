/*
 * Runs SELECT statements on a read-only SQLite connection and turns their rows into QuestionRows,
 * question records or explanation records. A reader gets its object from open or openForStudy,
 * then calls a read method, which passes its SQL and the column names it needs to runSelect. There
 * the statement is prepared, the names are resolved to indices once, and each row goes to a lambda
 * that copies the cells before the next step reuses their memory. A step that fails midway
 * discards the rows gathered so far, so a caller gets a complete result or nullopt.
 */
#include "shell/QuestionBankDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "shell/QuestionBankKeys.h"

namespace maros {

namespace {

// Finalises a prepared statement on every way out of a read.
class Statement {
  public:
    // Takes ownership of stmt, so the code that prepared it must not finalise it as well.
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // Two copies would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

// Valid until the statement steps again; a NULL cell is "".
std::string_view cellView(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length because this call may convert the cell to UTF-8, and
    // the byte count must describe the converted form: an integer cell 12 comes back as "12" with
    // length 2.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) {
        return {};
    }
    return std::string_view(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

std::string cellText(sqlite3_stmt* stmt, int column) {
    return std::string(cellView(stmt, column));
}

// Column indices of the named columns, or nullopt (logged) when one is missing. A column
// that appears twice (SELECT * over a join) resolves to its first occurrence.
template <std::size_t N>
std::optional<std::array<int, N>> findColumns(sqlite3_stmt* stmt,
                                              const std::array<const char*, N>& names,
                                              const std::string& path, const std::string& sql) {
    std::array<int, N> found;
    // -1 marks a name still to be found; real column indices start at 0.
    found.fill(-1);
    const int count = sqlite3_column_count(stmt);
    for (int column = 0; column < count; ++column) {
        const char* name = sqlite3_column_name(stmt, column);
        for (std::size_t i = 0; i < N; ++i) {
            // The test for a negative index keeps the first match: with columns front, back,
            // front, the name front stays at 0. SQLite can return a null name when memory runs
            // out, and strcmp must not see it.
            if (found[i] < 0 && name != nullptr && std::strcmp(name, names[i]) == 0) {
                found[i] = column;
            }
        }
    }
    // This check runs before the first step, so a missing column fails the read even when the
    // statement would return no rows.
    for (std::size_t i = 0; i < N; ++i) {
        if (found[i] < 0) {
            logError("question bank: ", path, ": column ", names[i], " missing in \"", sql, "\"");
            return std::nullopt;
        }
    }
    return found;
}

// Prepares sql, finds the columns and calls onRow(stmt, columns) for every row.
template <std::size_t N, class OnRow>
bool runSelect(sqlite3* db, const std::string& path, const std::string& sql,
               const std::array<const char*, N>& names, OnRow&& onRow) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK) {
        logError("question bank: ", path, ": \"", sql, "\" failed: ", sqlite3_errmsg(db));
        // A failed prepare leaves raw null, which sqlite3_finalize accepts as a no-op.
        sqlite3_finalize(raw);
        return false;
    }
    Statement stmt(raw);
    auto columns = findColumns(stmt.get(), names, path, sql);
    if (!columns) {
        return false;
    }
    for (;;) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) {
            return true;
        }
        // Any result other than a row or the end, SQLITE_BUSY included, ends the read as a failure
        // without a retry.
        if (rc != SQLITE_ROW) {
            logError("question bank: ", path, ": \"", sql, "\" failed: ", sqlite3_errmsg(db));
            return false;
        }
        onRow(stmt.get(), *columns);
    }
}

}  // namespace

std::optional<QuestionBankDatabase> QuestionBankDatabase::open(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite reads the file lazily, so one that is not a database can pass here and fail at the
    // first prepare instead.
    if (rc != SQLITE_OK) {
        logError("question bank: cannot open ", path, ": ",
                 db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // A failed open usually still yields a handle that has to be closed, and only after its
        // error text has been logged, since that text belongs to the handle.
        sqlite3_close(db);
        return std::nullopt;
    }
    return QuestionBankDatabase(db, path);
}

std::optional<QuestionBankDatabase> QuestionBankDatabase::openForStudy(
    const std::string& categoryKey, const std::string& subcategoryKey, const std::string& path) {
    // The two keys are checked independently of each other: "doushi" with "sonkeigo" passes,
    // although that subcategory is listed under keigo.
    if (!QuestionBankKeys::isCategoryKey(categoryKey) ||
        !QuestionBankKeys::isSubcategoryKey(subcategoryKey)) {
        logError("question bank: unknown study keys \"", categoryKey, "\" / \"", subcategoryKey,
                 "\"");
        return std::nullopt;
    }
    return open(path);
}

QuestionBankDatabase::QuestionBankDatabase(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

// The source is left with a null handle, so its destructor closes nothing and the connection keeps
// a single owner.
QuestionBankDatabase::QuestionBankDatabase(QuestionBankDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

QuestionBankDatabase& QuestionBankDatabase::operator=(QuestionBankDatabase&& other) noexcept {
    // Without this test a self-assignment would close the connection and then keep the closed
    // handle.
    if (this != &other) {
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

QuestionBankDatabase::~QuestionBankDatabase() {
    // sqlite3_close refuses while a statement is still open; runSelect finalises its own before
    // returning, so none is left by then.
    sqlite3_close(db_);
}

std::optional<QuestionRows> QuestionBankDatabase::readQuestionRows(const std::string& sql) {
    static constexpr std::array<const char*, 5> names{"question", "correct", "wrong1", "wrong2",
                                                      "wrong3"};
    QuestionRows rows;
    // A shipped table holds a little over 100 rows of some 150 bytes (Japanese, UTF-8).
    rows.reserve(128, 192);
    const bool ok =
        runSelect(db_, path_, sql, names, [&](sqlite3_stmt* stmt, const std::array<int, 5>& c) {
            // The indices in c follow names, not the table's own column order, so the order of
            // names must match the cell order that append expects.
            rows.append({cellView(stmt, c[0]), cellView(stmt, c[1]), cellView(stmt, c[2]),
                         cellView(stmt, c[3]), cellView(stmt, c[4])});
        });
    if (!ok) {
        return std::nullopt;
    }
    return rows;
}

std::optional<std::vector<QuestionRecord>> QuestionBankDatabase::readQuestions(
    const std::string& sql, const std::string& qtype) {
    auto rows = readQuestionRows(sql);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<QuestionRecord> records;
    records.reserve(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        records.push_back(rows->record(i, qtype));
    }
    return records;
}

std::optional<std::vector<ExplanationRecord>> QuestionBankDatabase::readExplanations(
    const std::string& sql) {
    static constexpr std::array<const char*, 2> names{"front", "back"};
    std::vector<ExplanationRecord> records;
    const bool ok =
        runSelect(db_, path_, sql, names, [&](sqlite3_stmt* stmt, const std::array<int, 2>& c) {
            ExplanationRecord& record = records.emplace_back();
            record.FRONT = cellText(stmt, c[0]);
            record.BACK = cellText(stmt, c[1]);
        });
    if (!ok) {
        return std::nullopt;
    }
    return records;
}

}  // namespace maros

/*
 * Builds the SQLite question bank from a directory of TSV files. The build first reads and checks
 * every source into memory, collecting errors and warnings in the report, and goes on to the
 * database only when there are no errors. The tables are then written in one transaction to a
 * temporary file, which is renamed over the output once it is closed. A failure on the way
 * therefore leaves an earlier output in place.
 */
#include "tools/testdb/TestdbBuilder.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shell/QuestionBankKeys.h"
#include "tools/testdb/ChoiceChecks.h"
#include "tools/testdb/TsvTable.h"

namespace maros {

namespace fs = std::filesystem;

namespace {

// Serves both as the header expected in the TSV file and as the column names of the SQL table, so
// a change here alters both. The build also relies on the order: CATEGORY is cell 5 here and cell
// 2 in the explanations.
const std::vector<std::string> questionHeader{"question", "correct", "wrong1",
                                              "wrong2",   "wrong3",  "CATEGORY"};
const std::vector<std::string> explanationHeader{"front", "back", "CATEGORY"};

struct SourceTable {
    std::string name;
    std::vector<std::vector<std::string>> rows;
};

bool isSubcategoryOf(std::string_view category, std::string_view key) {
    auto keys = QuestionBankKeys::subcategoriesOf(category);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string keyList(std::string_view category, std::string_view prefix) {
    std::string out;
    for (std::string_view key : QuestionBankKeys::subcategoriesOf(category)) {
        out += (out.empty() ? "" : ", ") + std::string(prefix) + std::string(key);
    }
    return out;
}

// On failure SQLite allocates the message, which must go back through sqlite3_free; that call
// accepts null.
bool exec(sqlite3* db, const std::string& sql, std::vector<std::string>& errors) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        errors.push_back("sqlite: " + sql + ": " + (message ? message : "error"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

// For three columns this builds "INSERT INTO name VALUES (?, ?, ?"; the closing bracket is added
// where the text is used. Table and column names go into the SQL unquoted, so they must be plain
// identifiers.
bool writeTable(sqlite3* db, const SourceTable& table, const std::vector<std::string>& columns,
                std::vector<std::string>& errors) {
    std::string create = "CREATE TABLE " + table.name + " (";
    std::string insert = "INSERT INTO " + table.name + " VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        create += (i ? ", " : "") + columns[i] + " TEXT NOT NULL";
        insert += i ? ", ?" : "?";
    }
    // The table must exist before the INSERT is prepared, because preparing looks it up in the
    // schema.
    if (!exec(db, create + ")", errors)) {
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        errors.push_back("sqlite: " + insert + ": " + sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Parameters count from 1, unlike the cells. An empty cell is bound as empty text
            // rather than NULL, so it satisfies NOT NULL.
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), row[i].data(),
                              static_cast<int>(row[i].size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            errors.push_back("sqlite: insert into " + table.name + ": " + sqlite3_errmsg(db));
            ok = false;
            break;
        }
        // A reset keeps the old bindings, so each row needs a cell for every column; a shorter one
        // would store values of the row before it.
        sqlite3_reset(stmt);
    }
    // Reached after a failed insert too, since an unfinalised statement would make sqlite3_close
    // fail.
    sqlite3_finalize(stmt);
    return ok;
}

bool writeDatabase(const std::string& path, const std::vector<SourceTable>& categories,
                   const SourceTable& explanations, std::vector<std::string>& errors) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        errors.push_back(path + ": cannot be created: " + (db ? sqlite3_errmsg(db) : "?"));
        // A failed open can still hand back a connection, which has to be closed after its message
        // is read.
        sqlite3_close(db);
        return false;
    }
    // After the first failure the remaining steps are skipped, COMMIT included, and closing the
    // connection rolls the transaction back.
    bool ok = exec(db, "BEGIN", errors);
    for (const auto& table : categories) {
        ok = ok && writeTable(db, table, questionHeader, errors);
    }
    ok = ok && writeTable(db, explanations, explanationHeader, errors);
    ok = ok && exec(db, "COMMIT", errors);
    if (sqlite3_close(db) != SQLITE_OK) {
        errors.push_back(path + ": cannot be closed");
        ok = false;
    }
    return ok;
}

}  // namespace

TestdbBuilder::Report TestdbBuilder::build(const std::string& sourceDir,
                                           const std::string& outputPath) {
    Report report;
    const fs::path dir(sourceDir);
    std::vector<SourceTable> categories;
    SourceTable explanations{std::string(QuestionBankKeys::explanationTable), {}};
    ChoiceChecks choiceChecks;

    // Category tables in world order; the SQL table order does not matter to the readers.
    for (std::string_view category : QuestionBankKeys::categoryKeys) {
        // Added before the file is looked for, so a missing file still yields an empty table in
        // the database. The reference holds only until the next emplace_back, which comes in the
        // next round.
        SourceTable& table = categories.emplace_back(SourceTable{std::string(category), {}});
        const fs::path file = dir / (table.name + ".tsv");
        if (!fs::exists(file)) {
            report.warnings.push_back(file.string() + ": missing, table " + table.name +
                                      " is empty");
            continue;
        }
        TsvTable tsv = TsvTable::read(file.string(), questionHeader, report.errors);
        // Runs on all rows read, including those the subcategory test below leaves out.
        choiceChecks.checkTable(file.string(), tsv.rows(), report.errors);
        for (const auto& row : tsv.rows()) {
            if (!isSubcategoryOf(category, row.cells[5])) {
                report.errors.push_back(file.string() + ":" + std::to_string(row.line) +
                                        ": unknown subcategory key \"" + row.cells[5] +
                                        "\" (expected one of " + keyList(category, "") + ")");
                continue;
            }
            table.rows.push_back(row.cells);
        }
    }
    for (std::string_view category : QuestionBankKeys::categoryKeys) {
        const fs::path file = dir / ("SETSUMEI-" + std::string(category) + ".tsv");
        if (!fs::exists(file)) {
            report.warnings.push_back(file.string() + ": missing, no explanation cards for " +
                                      std::string(category));
            continue;
        }
        TsvTable tsv = TsvTable::read(file.string(), explanationHeader, report.errors);
        for (const auto& row : tsv.rows()) {
            const std::string& key = row.cells[2];
            // Explanations of all categories share one table, so their key is the category
            // followed by the subcategory: category X with subcategory y needs "Xy". The prefix
            // test comes first because substr throws when the key is shorter than the category.
            if (key.rfind(category, 0) != 0 ||
                !isSubcategoryOf(category, key.substr(category.size()))) {
                report.errors.push_back(file.string() + ":" + std::to_string(row.line) +
                                        ": unknown subcategory key \"" + key +
                                        "\" (expected one of " + keyList(category, category) + ")");
                continue;
            }
            explanations.rows.push_back(row.cells);
        }
    }
    std::error_code ec;
    // If the directory cannot be opened, ec is set and the loop body never runs. Missing files
    // alone are only warnings, so this is what makes a missing source directory an error.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".tsv") {
            continue;
        }
        bool known = false;
        for (std::string_view category : QuestionBankKeys::categoryKeys) {
            known = known || name == std::string(category) + ".tsv" ||
                    name == "SETSUMEI-" + std::string(category) + ".tsv";
        }
        if (!known) {
            report.warnings.push_back(entry.path().string() +
                                      ": not a question bank file, ignored");
        }
    }
    if (ec) {
        report.errors.push_back(sourceDir + ": cannot be listed: " + ec.message());
    }
    if (!report.errors.empty()) {
        return report;
    }

    const fs::path output(outputPath);
    const fs::path temporary = output.string() + ".part";
    // A leftover from an interrupted run would already hold tables, and CREATE TABLE would fail on
    // them.
    fs::remove(temporary, ec);
    if (!writeDatabase(temporary.string(), categories, explanations, report.errors)) {
        fs::remove(temporary, ec);
        return report;
    }
    fs::rename(temporary, output, ec);
    if (ec) {
        // The message is taken before the cleanup below, which overwrites ec.
        report.errors.push_back(outputPath + ": cannot be replaced: " + ec.message());
        fs::remove(temporary, ec);
        return report;
    }
    for (const auto& table : categories) {
        report.rowsPerTable.emplace_back(table.name, static_cast<int>(table.rows.size()));
    }
    report.rowsPerTable.emplace_back(explanations.name, static_cast<int>(explanations.rows.size()));
    report.ok = true;
    return report;
}

}  // namespace maros

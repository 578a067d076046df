#pragma once

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace maros::testing {

// A scratch folder with small question databases made by the test, and the errors the
// question bank logs meanwhile.
class QuestionBankFixture {
  public:
    QuestionBankFixture() {
        dir_ = std::filesystem::temp_directory_path() /
               ("maros_qb_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        previous_ = setLogSink([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) {
                errors.push_back(message);
            }
        });
    }
    ~QuestionBankFixture() {
        setLogSink(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs sql on the database name (created when absent); returns its path.
    std::string exec(const std::string& name, const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path(name).c_str(), &db);
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            failures.push_back(message ? message : "sqlite error");
        }
        sqlite3_free(message);
        sqlite3_close(db);
        return path(name);
    }

    // A category table whose row r (from 1) has the question "<table>-<r>", answers
    // "<table>-<r>-a" to "-d" and the subcategory subs[(r - 1) % subs.size()].
    std::string addTable(const std::string& name, const std::string& table, int rows,
                         const std::vector<std::string>& subs = {"x"}) {
        std::string sql = "BEGIN; CREATE TABLE " + table +
                          " (question TEXT, correct TEXT, wrong1 TEXT, wrong2 TEXT, wrong3 "
                          "TEXT, CATEGORY TEXT);";
        for (int r = 1; r <= rows; ++r) {
            const std::string q = table + "-" + std::to_string(r);
            sql += "INSERT INTO " + table + " VALUES ('" + q + "','" + q + "-a','" + q + "-b','" +
                   q + "-c','" + q + "-d','" + subs[(r - 1) % subs.size()] + "');";
        }
        return exec(name, sql + "COMMIT;");
    }

    std::vector<std::string> errors;
    std::vector<std::string> failures;  // faults in the fixture's own SQL

  private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
    LogSink previous_;
};

}  // namespace maros::testing

// A 32-question test draw over all six tables beside its floor: the same six SELECTs sent
// straight through the sqlite3 library on one connection, every cell's text read. Both run
// against the built resources' test.db. Each is repeated and its fastest repetition kept, so
// that load from other processes does not skew the ratio. Prints one figure a line, then the
// ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/Category.h"
#include "shell/questionsDB.h"

namespace {

const std::string database = std::string(MAROS_RESOURCE_DIR) + "/test.db";
const char* const tables[] = {"doushi", "jodoushi", "joshi", "keigo", "keiyoushi", "tango"};

void testDraw32(benchmark::State& state) {
    maros::Random random(1);
    const maros::TestFlags all{true, true, true, true, true, true};
    for (auto _ : state) {
        auto records = maros::questionsDB::populateWithQuestions(32, all, database, random);
        if (records.size() != 32) {
            state.SkipWithError("the draw did not return 32 questions");
            break;
        }
        benchmark::DoNotOptimize(records.data());
    }
}

void sqliteSelects(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            state.SkipWithError("test.db cannot be opened");
            sqlite3_close(db);
            break;
        }
        std::size_t bytes = 0;
        for (const char* table : tables) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &stmt,
                               nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int column = 0; column < 5; ++column) {
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
                    bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
                }
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(testDraw32)
    ->Name("testdraw32_all_tables")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(9);
BENCHMARK(sqliteSelects)
    ->Name("sqlite_selects_all_tables")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2)
    ->Repetitions(9);

class LineReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
            if (run.error_occurred) {
                std::printf("%s: skipped (%s)\n", name.c_str(), run.error_message.c_str());
                failed = true;
                continue;
            }
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const double us = run.GetAdjustedRealTime();
            auto [it, added] = times.emplace(name, us);
            if (!added && us < it->second) {
                it->second = us;
            }
        }
    }
    void printFigures() const {
        for (const auto& [name, us] : times) {
            std::printf("%s: %.1f us\n", name.c_str(), us);
        }
    }
    bool failed = false;
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A short table would log on every iteration; the figures are what this run reports.
    maros::setLogSink([](maros::LogLevel, const std::string&) {});
    LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printFigures();
    const auto draw = reporter.times.find("testdraw32_all_tables");
    const auto floor = reporter.times.find("sqlite_selects_all_tables");
    if (draw != reporter.times.end() && floor != reporter.times.end() && floor->second > 0) {
        std::printf("testdraw32_over_sqlite: %.2f x\n", draw->second / floor->second);
    }
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}

// testdb SOURCE_DIR OUTPUT: builds the question database from the .tsv sources. Exits 1 and
// names every faulty file and line when a source is unsound; 2 on a wrong command line.
#include <cstdio>

#include "tools/testdb/TestdbBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUTPUT_DB\n", argv[0]);
        return 2;
    }
    const auto report = maros::TestdbBuilder::build(argv[1], argv[2]);
    for (const auto& warning : report.warnings) {
        std::fprintf(stderr, "testdb: warning: %s\n", warning.c_str());
    }
    for (const auto& error : report.errors) {
        std::fprintf(stderr, "testdb: error: %s\n", error.c_str());
    }
    if (!report.ok) {
        std::fprintf(stderr, "testdb: %s not written\n", argv[2]);
        return 1;
    }
    for (const auto& [table, rows] : report.rowsPerTable) {
        std::printf("testdb: %s: %d rows\n", table.c_str(), rows);
    }
    return 0;
}

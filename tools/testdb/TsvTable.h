#pragma once

#include <string>
#include <vector>

namespace maros {

// One tab-separated source file of the question bank: a header line, then one row per line.
// Lines starting with '#' are comments and empty lines are skipped; a UTF-8 byte-order mark
// and a carriage return before each line end (spreadsheet exports) are dropped. Inside a cell
// the two characters \n stand for a line break.
class TsvTable {
  public:
    struct Row {
        int line = 0;  // 1-based line number in the file
        std::vector<std::string> cells;
    };

    // Reads path and checks that the header is exactly expectedHeader, that every row has as
    // many cells as the header, that no cell is empty, and that the file is valid UTF-8.
    // Every fault is added to errors as "path:line: message"; rows that fail are left out.
    static TsvTable read(const std::string& path, const std::vector<std::string>& expectedHeader,
                         std::vector<std::string>& errors);

    const std::vector<Row>& rows() const { return rows_; }

  private:
    std::vector<Row> rows_;
};

}  // namespace maros

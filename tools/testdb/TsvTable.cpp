/*
 * Turns one tab-separated file into checked rows, working line by line. Each line is stripped of
 * export artefacts, checked as UTF-8 and split at tabs; the first one to get that far is compared
 * with the header. An unreadable file or a wrong header ends the read with no rows, while a bad
 * data row is reported and skipped, so one pass can collect many faults.
 */
#include "tools/testdb/TsvTable.h"

#include <utf8.h>

#include <fstream>
#include <sstream>

namespace maros {

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // On the last cell tab is npos, and substr clamps the huge count to the rest of the line.
        // "a\t" thus gives "a" and an empty cell, which keeps the cell count honest.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

std::string unescapeLineBreaks(const std::string& cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(cell[i]);
        }
    }
    return out;
}

std::string joinTabs(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out += (i == 0 ? "" : "\t") + cells[i];
    }
    return out;
}

}  // namespace

TsvTable TsvTable::read(const std::string& path, const std::vector<std::string>& expectedHeader,
                        std::vector<std::string>& errors) {
    TsvTable table;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return table;
    }
    auto fail = [&](int line, const std::string& message) {
        errors.push_back(path + ":" + std::to_string(line) + ": " + message);
    };
    std::string line;
    int number = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++number;
        // Must precede the '#' and header tests, since the mark would otherwise hide a '#' or
        // become part of the first header cell.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!utf8::is_valid(line.begin(), line.end())) {
            fail(number, "not valid UTF-8");
            continue;
        }
        std::vector<std::string> cells = splitTabs(line);
        if (!headerSeen) {
            headerSeen = true;
            if (cells != expectedHeader) {
                fail(number, "header must be \"" + joinTabs(expectedHeader) + "\" (tab-separated)");
                return table;
            }
            continue;
        }
        if (cells.size() != expectedHeader.size()) {
            fail(number, std::to_string(cells.size()) + " cells, expected " +
                             std::to_string(expectedHeader.size()));
            continue;
        }
        bool complete = true;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The search compares single bytes, so it relies on the UTF-8 check above: in valid
            // text the bytes E3 and 80 alone can only form U+3000.
            if (cells[i].find_first_not_of(" \u3000") == std::string::npos) {
                // A cell of blanks only shows nothing, so it counts as empty.
                fail(number, "empty cell " + expectedHeader[i]);
                complete = false;
            }
            cells[i] = unescapeLineBreaks(cells[i]);
        }
        if (complete) {
            table.rows_.push_back(Row{number, std::move(cells)});
        }
    }
    if (!headerSeen) {
        // For a file without any lines number is still 0, so the message reads "path:0:".
        fail(number, "no header line");
    }
    return table;
}

}  // namespace maros

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/QuestionRecord.h"

namespace maros {

// The question rows of one statement, kept compactly (one text buffer, five cells a row) so
// that a draw can read whole tables and build records only for the rows it takes.
class QuestionRows {
  public:
    // Room for rows of about bytesPerRow bytes of text each, so that reading a table does not
    // keep regrowing the buffer.
    void reserve(std::size_t rows, std::size_t bytesPerRow);

    // Cells in the order question, correct, wrong1, wrong2, wrong3.
    void append(const std::array<std::string_view, 5>& cells);

    std::size_t size() const { return ends_.size() / 5; }

    // Row i (from 0, below size()) as a record with the given qtype.
    QuestionRecord record(std::size_t i, const std::string& qtype) const;

  private:
    std::string_view cell(std::size_t row, std::size_t column) const;

    std::string text_;
    std::vector<std::size_t> ends_;  // end offset in text_ of every cell, row by row
};

}  // namespace maros

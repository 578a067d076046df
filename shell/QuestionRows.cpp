/*
 * Packs the cells into one string and notes where each ends, so a cell lies between the previous
 * end and its own.
 */
#include "shell/QuestionRows.h"

namespace maros {

void QuestionRows::reserve(std::size_t rows, std::size_t bytesPerRow) {
    text_.reserve(rows * bytesPerRow);
    ends_.reserve(rows * 5);
}

void QuestionRows::append(const std::array<std::string_view, 5>& cells) {
    for (std::string_view cell : cells) {
        text_.append(cell);
        ends_.push_back(text_.size());
    }
}

std::string_view QuestionRows::cell(std::size_t row, std::size_t column) const {
    const std::size_t index = row * 5 + column;
    // With ends 4, 6 and 9, column 2 of row 0 starts at 6 and is 3 bytes long.
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

QuestionRecord QuestionRows::record(std::size_t i, const std::string& qtype) const {
    return QuestionRecord{std::string(cell(i, 0)), std::string(cell(i, 1)), std::string(cell(i, 2)),
                          std::string(cell(i, 3)), std::string(cell(i, 4)), qtype};
}

}  // namespace maros

#pragma once

#include <string>

namespace maros {

// One four-choice question as the question bank hands it out. an1JP is always the right
// answer; an2JP to an4JP are the wrong ones in the table's column order. qtype is the category
// key of the table the row came from ("joshi" for the particles); it is empty for study
// questions, which carry none.
struct QuestionRecord {
    std::string questionJP;
    std::string an1JP;
    std::string an2JP;
    std::string an3JP;
    std::string an4JP;
    std::string qtype;

    bool operator==(const QuestionRecord&) const = default;
};

}  // namespace maros

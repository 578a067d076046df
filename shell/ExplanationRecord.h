#pragma once

#include <string>

namespace maros {

// The two faces of one explanation card, as stored (UTF-8, line breaks included).
struct ExplanationRecord {
    std::string FRONT;
    std::string BACK;

    bool operator==(const ExplanationRecord&) const = default;
};

}  // namespace maros

#pragma once

#include <string>

namespace maros {

// Outcome of writing a stored file: ok, or why not (the old file is then left as it was).
struct SaveResult {
    bool ok = false;
    std::string message;

    explicit operator bool() const { return ok; }
};

}  // namespace maros

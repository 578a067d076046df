#pragma once

#include <memory>
#include <string>

namespace maros {

// Outcome of reading an atlas or a skeleton: the shared, immutable value, or an empty value and
// a message that names the file and the element that could not be read.
template <class T>
struct LoadResult {
    std::shared_ptr<const T> value;
    std::string error;

    explicit operator bool() const { return value != nullptr; }
};

}  // namespace maros

/*
 * Parses version text to decide on the review prompt, and keeps the player's answer as the mere
 * existence of a file, so answered() is true once markAnswered() has saved it.
 */
#include "story/RatingRequest.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/storage/TableStorage.h"

namespace maros {

namespace {

// The whole number at the start of `text` (consumed), or nothing without a digit there.
std::optional<int> leadingNumber(std::string_view& text) {
    long value = 0;
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') {
        // Keeps the value within int: from 214748364 (32-bit int) on, further digits are consumed
        // but dropped, so "9999999999" gives 999999999.
        if (value < std::numeric_limits<int>::max() / 10) {
            value = value * 10 + (text[n] - '0');
        }
        ++n;
    }
    if (n == 0) {
        return std::nullopt;
    }
    text.remove_prefix(n);
    return static_cast<int>(value);
}

}  // namespace

std::optional<std::pair<int, int>> RatingRequest::majorMinor(std::string_view version) {
    const std::optional<int> major = leadingNumber(version);
    if (!major) {
        return std::nullopt;
    }
    int minor = 0;
    // A missing or unreadable minor counts as 0: "10", "10." and "10.x" all give (10, 0).
    if (!version.empty() && version.front() == '.') {
        version.remove_prefix(1);
        minor = leadingNumber(version).value_or(0);
    }
    return std::make_pair(*major, minor);
}

bool RatingRequest::reviewPromptApplies(std::string_view platform, std::string_view version) {
    if (platform != "iOS") {
        return false;
    }
    const auto number = majorMinor(version);
    // Pairs compare major first, so (11, 0) passes although 0 is below 3.
    return number && *number >= std::make_pair(10, 3);
}

bool RatingRequest::answered(const TableStorage& storage) {
    return storage.exists(fileName);
}

SaveResult RatingRequest::markAnswered(const TableStorage& storage) {
    return storage.save(fileName, nlohmann::ordered_json{{"done", 1}});
}

}  // namespace maros

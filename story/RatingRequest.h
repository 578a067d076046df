#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/storage/SaveResult.h"

namespace maros {

class TableStorage;

// The request to rate the app after an award: the store's in-app review prompt where the
// platform has one (iOS 10.3 and later), else an alert with three answers until the player has
// given one of the two final ones, which ratefile.json ({"done": 1}) remembers. Only the
// file's presence counts; its content is never read.
class RatingRequest {
  public:
    static constexpr std::string_view fileName = "ratefile.json";

    // The first two numbers of a version ("10.3.1" gives 10 and 3; "11" gives 11 and 0);
    // nothing when it does not begin with a number.
    static std::optional<std::pair<int, int>> majorMinor(std::string_view version);
    // Whether the review prompt is asked for: iOS at version 10.3 or later, compared as
    // numbers (9.3.5 and 10.2 are below, 10.3.1 and 11 are not); an unreadable version counts
    // as below.
    static bool reviewPromptApplies(std::string_view platform, std::string_view version);

    static bool answered(const TableStorage& storage);
    // Writes ratefile.json whole.
    static SaveResult markAnswered(const TableStorage& storage);
};

}  // namespace maros

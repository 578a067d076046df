#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/FavouriteEntry.h"

// The favourites loader of the favourites list.
namespace maros::kiniiriDB {

// The favourites of the view, in stored order, from the favourites table (kiniiri.json): the
// whole list of user slot `slot` when gKind is "gakushuu" (opened from the study menu), else
// its entries whose category is gKind. Empty for a slot without a list.
std::vector<FavouriteEntry> populateWithQuestions(const nlohmann::ordered_json& favourites,
                                                  int slot, std::string_view gKind);

}  // namespace maros::kiniiriDB

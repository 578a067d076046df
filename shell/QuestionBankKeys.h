#pragma once

#include <array>
#include <span>
#include <string_view>

namespace maros::QuestionBankKeys {

// The six category keys in world order (also the order in which the explanation files are
// joined into SETSUMEI).
inline constexpr std::array<std::string_view, 6> categoryKeys{"doushi",   "keiyoushi", "joshi",
                                                              "jodoushi", "keigo",     "tango"};

// The name of the explanation table.
inline constexpr std::string_view explanationTable = "SETSUMEI";

bool isCategoryKey(std::string_view key);

// True when key is one of the 26 subcategory keys of any category.
bool isSubcategoryKey(std::string_view key);

// The subcategory keys of one category, in the order of its category screen; empty for an
// unknown category.
std::span<const std::string_view> subcategoriesOf(std::string_view categoryKey);

}  // namespace maros::QuestionBankKeys

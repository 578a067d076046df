/*
 * Maps categories to their names through one constant table, read by index in one direction and
 * searched by key in the other.
 */
#include "shell/Category.h"

namespace maros {

const CategoryNames& categoryNames(Category category) {
    // The stems keep their stored spellings.
    static constexpr std::array<CategoryNames, categoryCount> names{{
        {"doushi", "doushi", "doshi", "動詞"},
        {"jodoushi", "jodoushi", "jodoshi", "助動詞"},
        {"keiyoushi", "keiyoushi", "keyoshi", "形容詞"},
        {"joshi", "jyoshi", "joshi", "助詞"},
        {"keigo", "keigo", "keigo", "敬語"},
        {"tango", "tango", "tango", "単語"},
    }};
    // The enum value is the row number, so rows must keep the enum's order.
    return names[static_cast<std::size_t>(category)];
}

std::optional<Category> categoryByKey(std::string_view key) {
    for (Category category : allCategories) {
        if (categoryNames(category).key == key) {
            return category;
        }
    }
    return std::nullopt;
}

}  // namespace maros

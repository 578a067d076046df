/*
 * Answers which category and subcategory keys exist, from constant tables. subcategoriesOf maps a
 * category to its table and isSubcategoryKey walks categoryKeys through it, so a new category
 * needs both an entry in categoryKeys and a branch in subcategoriesOf to be found.
 */
#include "shell/QuestionBankKeys.h"

#include <algorithm>

namespace maros::QuestionBankKeys {

namespace {

constexpr std::array<std::string_view, 6> doushiKeys{"yodan",  "narakasa",  "kamiichi",
                                                     "kamini", "shimoichi", "shimoni"};
constexpr std::array<std::string_view, 5> jodoushiKeys{"mizen", "renyou", "shuushi", "rentai",
                                                       "izen"};
constexpr std::array<std::string_view, 6> joshiKeys{"kakujoshi", "kakarijoshi", "setsuzokujoshi",
                                                    "shuujoshi", "fukujoshi",   "kantoujoshi"};
constexpr std::array<std::string_view, 3> keigoKeys{"sonkeigo", "kenjougo", "teineigo"};
constexpr std::array<std::string_view, 2> keiyoushiKeys{"keiyoushi", "keiyoudoushi"};
constexpr std::array<std::string_view, 4> tangoKeys{"meishi", "doushi", "keiyou", "other"};

}  // namespace

bool isCategoryKey(std::string_view key) {
    return std::find(categoryKeys.begin(), categoryKeys.end(), key) != categoryKeys.end();
}

// Which category a key belongs to does not matter here: "doushi" is accepted because tango lists
// it, although it is also a category key.
bool isSubcategoryKey(std::string_view key) {
    for (std::string_view category : categoryKeys) {
        auto keys = subcategoriesOf(category);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            return true;
        }
    }
    return false;
}

// The span points into the constant arrays above, so it stays valid after the call and the caller
// owns nothing.
std::span<const std::string_view> subcategoriesOf(std::string_view categoryKey) {
    if (categoryKey == "doushi")
        return doushiKeys;
    if (categoryKey == "jodoushi")
        return jodoushiKeys;
    if (categoryKey == "joshi")
        return joshiKeys;
    if (categoryKey == "keigo")
        return keigoKeys;
    if (categoryKey == "keiyoushi")
        return keiyoushiKeys;
    if (categoryKey == "tango")
        return tangoKeys;
    return {};
}

}  // namespace maros::QuestionBankKeys

/*
 * Joins the shared names of a category with the label and pictures of the test mode in one static
 * table, and finds rows in it by key. The counter names are derived from the stem of a row.
 */
#include "study/TestCategories.h"

namespace maros {

const std::array<TestCategory, TestCategories::count>& TestCategories::rows() {
    // The off picture of the particles keeps its stored spelling.
    auto row = [](Category category, std::string_view label, std::string_view on,
                  std::string_view off) {
        const CategoryNames& names = categoryNames(category);
        return TestCategory{category, names.key, names.stem, label, on, off};
    };
    // Built at the first call and never changed, so pointers from byKey() and references to rows
    // may be kept, as the chooser's toggle callbacks do.
    static const std::array<TestCategory, count> table{{
        row(Category::doushi, "動詞: ", "doushiBTN", "doushiBTNoff"),
        row(Category::jodoushi, "助動詞: ", "jyodoushiBTN", "jyodoushiBTNoff"),
        row(Category::keiyoushi, "形容詞: ", "keyoushiBTN", "keyoushiBTNoff"),
        row(Category::joshi, "助詞: ", "jyoshiBTN", "jyoushiBTNoff"),
        row(Category::keigo, "敬語: ", "keigoBTN", "keigoBTNoff"),
        row(Category::tango, "単語: ", "tangoBTN", "tangoBTNoff"),
    }};
    return table;
}

// The match is exact and case-sensitive, and callers must handle null for a key that no row has.
const TestCategory* TestCategories::byKey(std::string_view key) {
    for (const TestCategory& category : rows()) {
        if (category.key == key) {
            return &category;
        }
    }
    return nullptr;
}

std::string TestCategories::rightCounter(const TestCategory& category) {
    return std::string(category.stem) + "TSTc";
}

std::string TestCategories::wrongCounter(const TestCategory& category) {
    return std::string(category.stem) + "TSTw";
}

}  // namespace maros

/*
 * Holds the table that ties a category key to its globals flag, counter entry, texts and pictures,
 * and finds rows by key. The row order also sets the order of the diploma lines.
 */
#include "study/TestCategories.h"

namespace maros {

// Built on the first call and kept until the program ends, so callbacks may hold references to its
// rows.
const std::array<TestCategory, TestCategories::count>& TestCategories::rows() {
    // The stems and the off picture of the particles keep their stored spellings.
    static const std::array<TestCategory, count> table{{
        {"doushi", &Globals::doushi, &CategoryCounts::doushi, "doshi", "動詞: ", "doushiBTN",
         "doushiBTNoff"},
        {"jodoushi", &Globals::jodoushi, &CategoryCounts::jodoushi, "jodoshi",
         "助動詞: ", "jyodoushiBTN", "jyodoushiBTNoff"},
        {"keiyoushi", &Globals::keiyoushi, &CategoryCounts::keiyoushi, "keyoshi",
         "形容詞: ", "keyoushiBTN", "keyoushiBTNoff"},
        {"joshi", &Globals::jyoshi, &CategoryCounts::jyoshi, "joshi", "助詞: ", "jyoshiBTN",
         "jyoushiBTNoff"},
        {"keigo", &Globals::keigo, &CategoryCounts::keigo, "keigo", "敬語: ", "keigoBTN",
         "keigoBTNoff"},
        {"tango", &Globals::tango, &CategoryCounts::tango, "tango", "単語: ", "tangoBTN",
         "tangoBTNoff"},
    }};
    return table;
}

const TestCategory* TestCategories::byKey(std::string_view key) {
    for (const TestCategory& category : rows()) {
        if (category.key == key) {
            return &category;
        }
    }
    return nullptr;
}

// The stem can differ from the key: right answers in keiyoushi are counted under keyoshiTSTc.
std::string TestCategories::rightCounter(const TestCategory& category) {
    return std::string(category.stem) + "TSTc";
}

std::string TestCategories::wrongCounter(const TestCategory& category) {
    return std::string(category.stem) + "TSTw";
}

}  // namespace maros

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/Category.h"

namespace maros {

// One test category with every name the test mode derives from it.
struct TestCategory {
    Category category;
    std::string_view key;       // table, qtype, favourite category ("joshi")
    std::string_view stem;      // counter stem: stem + "TSTc" counts right, + "TSTw" wrong
    std::string_view label;     // the diploma's line label, ending in ": "
    std::string_view toggleOn;  // chooser pictures shown while the category is on / off
    std::string_view toggleOff;
};

// The six categories in the test mode's order (doushi, jodoushi, keiyoushi, joshi, keigo,
// tango), which the chooser, the per-category tally and the diploma lines follow. The question
// bank's draw visits them in another order.
class TestCategories {
  public:
    static constexpr std::size_t count = categoryCount;

    static const std::array<TestCategory, count>& rows();
    // By category key (a question's qtype); nullptr for an unknown key.
    static const TestCategory* byKey(std::string_view key);

    static std::string rightCounter(const TestCategory& category);
    static std::string wrongCounter(const TestCategory& category);

    // The records' questions per category, by qtype; a record of an unknown qtype counts
    // nowhere.
    template <class Records>
    static CategoryCounts tally(const Records& records) {
        CategoryCounts counts;
        for (const auto& record : records) {
            if (const TestCategory* category = byKey(record.qtype)) {
                ++counts[category->category];
            }
        }
        return counts;
    }
};

}  // namespace maros

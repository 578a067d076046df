#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace maros {

// The six categories of the question bank, in the test mode's order. One category names at
// once a question table, a qtype, a category screen and a favourite's category (its key).
enum class Category : std::size_t { doushi, jodoushi, keiyoushi, joshi, keigo, tango };

inline constexpr std::size_t categoryCount = 6;
inline constexpr std::array<Category, categoryCount> allCategories{
    Category::doushi, Category::jodoushi, Category::keiyoushi,
    Category::joshi,  Category::keigo,    Category::tango};

// One value per category. The named accessors speak the names that globals and the test
// counts use: the particles are spelt jyoshi there.
template <class T>
struct PerCategory {
    std::array<T, categoryCount> values{};

    T& operator[](Category category) { return values[static_cast<std::size_t>(category)]; }
    const T& operator[](Category category) const {
        return values[static_cast<std::size_t>(category)];
    }
    bool operator==(const PerCategory&) const = default;

    T& doushi() { return (*this)[Category::doushi]; }
    T& jodoushi() { return (*this)[Category::jodoushi]; }
    T& keiyoushi() { return (*this)[Category::keiyoushi]; }
    T& jyoshi() { return (*this)[Category::joshi]; }
    T& keigo() { return (*this)[Category::keigo]; }
    T& tango() { return (*this)[Category::tango]; }
    const T& doushi() const { return (*this)[Category::doushi]; }
    const T& jodoushi() const { return (*this)[Category::jodoushi]; }
    const T& keiyoushi() const { return (*this)[Category::keiyoushi]; }
    const T& jyoshi() const { return (*this)[Category::joshi]; }
    const T& keigo() const { return (*this)[Category::keigo]; }
    const T& tango() const { return (*this)[Category::tango]; }
};

// Six numbers by category (questions asked, right answers).
using CategoryCounts = PerCategory<int>;
// The test chooser's six toggles.
using TestFlags = PerCategory<bool>;

// Every name derived from a category.
struct CategoryNames {
    std::string_view key;    // table, qtype, category screen, favourite category ("joshi")
    std::string_view flag;   // its toggle and count in globals ("jyoshi")
    std::string_view stem;   // test counter stem: + "TSTc" right, + "TSTw" wrong ("keyoshi")
    std::string_view title;  // its Japanese name ("助詞")
};

const CategoryNames& categoryNames(Category category);
// By category key; nothing for any other text (the flag spelling "jyoshi" included).
std::optional<Category> categoryByKey(std::string_view key);

}  // namespace maros

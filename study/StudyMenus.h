#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/Category.h"

namespace maros {

// One button of a study menu and what its release does, in this order: globals.gSubKind and
// globals.gKind take the given values (an empty value leaves the field as it is), then the
// scene opens with a 300 ms fade.
struct MenuButton {
    std::string_view object;  // the layout's button object
    std::string_view scene;   // the scene it opens
    std::string_view gKind{};
    std::string_view gSubKind{};
};

// A menu screen of the study mode: its scene name, its layout and its buttons (the back
// button, named "back", among them).
struct StudyMenu {
    std::string_view scene;
    std::string_view layout;
    std::span<const MenuButton> buttons;
};

// One subcategory button of a category screen. The object's name is not the key: the key is
// what reaches the question bank (joshi's `kaku` sets "kakujoshi", tango's `keiyoushi` sets
// "keiyou").
struct SubcategoryButton {
    Category category;
    std::string_view object;
    std::string_view key;
};

// The seven menus of the study mode: the study menu `gakushuu` and the six category screens,
// whose subcategory buttons open the flipcard list of one subcategory.
class StudyMenus {
  public:
    static constexpr std::size_t subcategoryCount = 26;

    static const StudyMenu& gakushuu();
    // The category screen of each category, in the order of allCategories; its scene name is
    // the category key and its layout "t_" followed by it.
    static const StudyMenu& category(Category category);
    // The 26 subcategory buttons in reading order, category by category.
    static const std::array<SubcategoryButton, subcategoryCount>& subcategories();
};

}  // namespace maros

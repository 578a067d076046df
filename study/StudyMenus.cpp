/*
 * Holds the tables behind the study menus and turns them into StudyMenu values that the menu
 * screens read. The top menu is a fixed table; the six category menus are put together at the
 * first call of category() from the rows of subcategoryButtons, plus a favourites and a back
 * button. The menus hold spans and string views rather than copies, so the tables and the button
 * vectors must stay in place for the whole program.
 */
#include "study/StudyMenus.h"

#include <vector>

#include "shell/SceneNames.h"

namespace maros {

namespace {

// The order of the rows within a category becomes the order of its buttons. A row too many does
// not compile, but a row too few leaves an empty entry at the end, so subcategoryCount must change
// together with the table.
constexpr std::array<SubcategoryButton, StudyMenus::subcategoryCount> subcategoryButtons{{
    {Category::doushi, "yodan", "yodan"},
    {Category::doushi, "narakasa", "narakasa"},
    {Category::doushi, "kamiichi", "kamiichi"},
    {Category::doushi, "kamini", "kamini"},
    {Category::doushi, "shimoichi", "shimoichi"},
    {Category::doushi, "shimoni", "shimoni"},
    {Category::jodoushi, "mizenkei", "mizen"},
    {Category::jodoushi, "renyoukei", "renyou"},
    {Category::jodoushi, "shuushikei", "shuushi"},
    {Category::jodoushi, "rentaikei", "rentai"},
    {Category::jodoushi, "izenkei", "izen"},
    {Category::joshi, "kaku", "kakujoshi"},
    {Category::joshi, "kakari", "kakarijoshi"},
    {Category::joshi, "setsuzoku", "setsuzokujoshi"},
    {Category::joshi, "shuu", "shuujoshi"},
    {Category::joshi, "fuku", "fukujoshi"},
    {Category::joshi, "kantou", "kantoujoshi"},
    {Category::keigo, "sonkeigo", "sonkeigo"},
    {Category::keigo, "kenjougo", "kenjougo"},
    {Category::keigo, "teineigo", "teineigo"},
    {Category::keiyoushi, "keiyoushi", "keiyoushi"},
    {Category::keiyoushi, "keiyoudoushi", "keiyoudoushi"},
    {Category::tango, "meishi", "meishi"},
    {Category::tango, "doushi", "doushi"},
    {Category::tango, "keiyoushi", "keiyou"},
    {Category::tango, "sonota", "other"},
}};

// The layouts by category, in the order of Category.
constexpr std::array<std::string_view, categoryCount> categoryLayouts{
    "t_doushi", "t_jodoushi", "t_keiyoushi", "t_joshi", "t_keigo", "t_tango"};

constexpr std::array<MenuButton, 8> gakushuuButtons{{
    {"doushi", scene::doushi},
    {"jodoushi", scene::jodoushi},
    {"keiyoushi", scene::keiyoushi},
    {"keigo", scene::keigo},
    {"joshi", scene::joshi},
    {"tango", scene::tango},
    // The favourites of every category; the list's back button comes back here.
    {"kiniiri", scene::flipscreenkiniiri, scene::gakushuu},
    {"back", scene::modemenucontroller},
}};

struct CategoryMenu {
    std::vector<MenuButton> buttons;
    StudyMenu menu;
};

// Collects the rows of one category in table order, then adds the two buttons that category menus
// share. The joshi row "kaku", for example, becomes a button that opens the flipcard list with
// gKind "joshi" and gSubKind "kakujoshi".
CategoryMenu makeCategoryMenu(Category category) {
    const std::string_view key = categoryNames(category).key;
    CategoryMenu made;
    for (const SubcategoryButton& sub : subcategoryButtons) {
        if (sub.category == category) {
            made.buttons.push_back({sub.object, scene::flipscreen, key, sub.key});
        }
    }
    // The favourites of this category from every subcategory: gSubKind stays as it is.
    made.buttons.push_back({"kiniiri", scene::flipscreenkiniiri, key});
    made.buttons.push_back({"back", scene::gakushuu});
    // The span is left empty here; category() sets it once the vector has reached its final slot.
    made.menu = {key, categoryLayouts[static_cast<std::size_t>(category)], {}};
    return made;
}

}  // namespace

const StudyMenu& StudyMenus::gakushuu() {
    static const StudyMenu menu{scene::gakushuu, "t_gakushuu", gakushuuButtons};
    return menu;
}

const StudyMenu& StudyMenus::category(Category category) {
    // Built in place, so that each menu's span keeps pointing at its own buttons.
    static std::array<CategoryMenu, categoryCount> menus;
    // The initialiser of a static local runs once, even with several threads, so the first call
    // builds all six menus and later calls just index the array. Building a slot again would free
    // the buttons that spans already handed out point to.
    static const bool built = [] {
        for (Category c : allCategories) {
            CategoryMenu& slot = menus[static_cast<std::size_t>(c)];
            slot = makeCategoryMenu(c);
            slot.menu.buttons = slot.buttons;
        }
        return true;
    }();
    (void)built;
    return menus[static_cast<std::size_t>(category)].menu;
}

const std::array<SubcategoryButton, StudyMenus::subcategoryCount>& StudyMenus::subcategories() {
    return subcategoryButtons;
}

}  // namespace maros

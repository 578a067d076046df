#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/QuestionBankKeys.h"
#include "shell/SceneNames.h"
#include "study/StudyMenus.h"

namespace maros {
namespace {

// Each category screen offers exactly the subcategories the question bank knows for its
// category, in the bank's order, each opening the flipcard list with its own category.
TEST(StudyMenus, CategoryScreensOfferTheBanksSubcategories) {
    for (Category category : allCategories) {
        const std::string_view key = categoryNames(category).key;
        SCOPED_TRACE(key);
        const StudyMenu& menu = StudyMenus::category(category);
        EXPECT_EQ(menu.scene, key);
        EXPECT_EQ(menu.layout, "t_" + std::string(key));
        std::vector<std::string_view> keys;
        for (const MenuButton& button : menu.buttons) {
            if (button.scene == scene::flipscreen) {
                EXPECT_EQ(button.gKind, key) << button.object;
                keys.push_back(button.gSubKind);
            }
        }
        const auto bank = QuestionBankKeys::subcategoriesOf(key);
        EXPECT_EQ(keys, std::vector<std::string_view>(bank.begin(), bank.end()));
    }
}

}  // namespace
}  // namespace maros

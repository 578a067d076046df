/*
 * Gives the scene manager a factory for each screen of the study and test modes, so that a screen
 * is constructed when its scene is needed and not at registration. The seven menus share the
 * ButtonMenu class and differ in their table; the other screens have a class of their own.
 */
#include "study/StudyScenes.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "study/ButtonMenu.h"
#include "study/StudyMenus.h"
#include "study/choosermenu.h"
#include "study/diplomascreen.h"
#include "study/flipscreen.h"
#include "study/flipscreenkiniiri.h"
#include "study/kiniiritest.h"
#include "study/teststarter.h"

namespace maros {

// The factories keep a reference to app, so it must outlive the scene manager's use of them.
void registerStudyScenes(App& app) {
    SceneManager& scenes = app.engine.scenes();
    auto menu = [&](const StudyMenu& table) {
        // The table is captured by reference too. This works because StudyMenus returns references
        // to static tables; a temporary StudyMenu passed here would leave the factory with a
        // dangling reference.
        scenes.registerScene(std::string(table.scene),
                             [&app, &table] { return std::make_unique<ButtonMenu>(app, table); });
    };
    menu(StudyMenus::gakushuu());
    for (Category category : allCategories) {
        menu(StudyMenus::category(category));
    }
    scenes.registerScene(std::string(scene::flipscreen),
                         [&app] { return std::make_unique<FlipScreen>(app); });
    scenes.registerScene(std::string(scene::flipscreenkiniiri),
                         [&app] { return std::make_unique<FlipScreenKiniiri>(app); });
    scenes.registerScene(std::string(scene::kiniiritest),
                         [&app] { return std::make_unique<KiniiriTest>(app); });
    scenes.registerScene(std::string(scene::choosermenu),
                         [&app] { return std::make_unique<ChooserMenu>(app); });
    scenes.registerScene(std::string(scene::teststarter),
                         [&app] { return std::make_unique<TestStarter>(app); });
    scenes.registerScene(std::string(scene::diplomascreen),
                         [&app] { return std::make_unique<DiplomaScreen>(app); });
}

}  // namespace maros

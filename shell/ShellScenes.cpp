/*
 * Gives the scene manager one factory for each of eight shell screens, keyed by scene name. No
 * screen is built during registration: a factory makes a new one with make_unique whenever it is
 * called, so a name stays usable after its screen has been discarded.
 */
#include "shell/ShellScenes.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/loginmenu.h"
#include "shell/modemenucontroller.h"
#include "shell/settings.h"
#include "shell/statistics.h"
#include "shell/unreachedscreens.h"
#include "shell/usercreator.h"

namespace maros {

// The factories capture app by reference, so it has to live as long as they can be called. A new
// shell screen needs its own entry here under the name that other screens pass to leave().
void registerShellScenes(App& app) {
    SceneManager& scenes = app.engine.scenes();
    scenes.registerScene(std::string(scene::loginmenu),
                         [&app] { return std::make_unique<LoginMenu>(app); });
    scenes.registerScene(std::string(scene::usercreator),
                         [&app] { return std::make_unique<UserCreator>(app); });
    scenes.registerScene(std::string(scene::settings),
                         [&app] { return std::make_unique<Settings>(app); });
    scenes.registerScene(std::string(scene::statistics),
                         [&app] { return std::make_unique<Statistics>(app); });
    scenes.registerScene(std::string(scene::splashscreen),
                         [&app] { return std::make_unique<SplashScreen>(app); });
    scenes.registerScene(std::string(scene::resultsscreen),
                         [&app] { return std::make_unique<ResultsScreen>(app); });
    scenes.registerScene(std::string(scene::setupscreen),
                         [&app] { return std::make_unique<SetupScreen>(app); });
    scenes.registerScene(std::string(scene::modemenucontroller),
                         [&app] { return std::make_unique<ModeMenuController>(app); });
}

}  // namespace maros

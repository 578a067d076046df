#include "study/StudyScenes.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "study/choosermenu.h"
#include "study/diplomascreen.h"
#include "study/teststarter.h"

namespace maros {

void registerStudyScenes(App& app) {
    SceneManager& scenes = app.engine.scenes();
    scenes.registerScene(std::string(scene::choosermenu),
                         [&app] { return std::make_unique<ChooserMenu>(app); });
    scenes.registerScene(std::string(scene::teststarter),
                         [&app] { return std::make_unique<TestStarter>(app); });
    scenes.registerScene(std::string(scene::diplomascreen),
                         [&app] { return std::make_unique<DiplomaScreen>(app); });
}

}  // namespace maros

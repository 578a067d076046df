#include "shell/ShellScenes.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/loginmenu.h"

namespace maros {

void registerShellScenes(App& app) {
    SceneManager& scenes = app.engine.scenes();
    scenes.registerScene("loginmenu", [&app] { return std::make_unique<LoginMenu>(app); });
}

}  // namespace maros

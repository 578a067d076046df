#include "shell/SceneNames.h"
#include "shell/ShellScenes.h"
#include "story/StoryScenes.h"
#include "study/StudyScenes.h"

// The one place that knows every subsystem: it registers the screens and starts the app.
namespace maros {

void registerAllScenes(App& app) {
    registerShellScenes(app);
    registerStoryScenes(app);
    registerStudyScenes(app);
}

}  // namespace maros

// The scene list alone is also built into the scenario tests, so that they run the real list.
#ifndef MAROS_SCENES_ONLY

// SDL renames main to SDL_main on the platforms whose entry point it provides (Android, iOS).
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppRunner.h"
#include "engine/core/Engine.h"
#include "shell/App.h"
#include "shell/loginmenu.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::unique_ptr<maros::App> app;
    maros::AppRunner runner(
        MAROS_RESOURCE_DIR,
        [&app](maros::Engine& engine) {
            app = maros::App::create(engine, engine.audio());
            maros::registerAllScenes(*app);
            app->openFirstScreen();
        },
        maros::LoginMenu::layoutName);
    return runner.run(arguments);
}

#endif

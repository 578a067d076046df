#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppRunner.h"
#include "engine/core/Engine.h"
#include "shell/App.h"
#include "shell/ShellScenes.h"
#include "study/StudyScenes.h"

// The one place that knows every subsystem: it starts the app and registers the screens.
int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::unique_ptr<maros::App> app;
    maros::AppRunner runner(MAROS_RESOURCE_DIR, [&app](maros::Engine& engine) {
        app = maros::App::create(engine, engine.audio());
        maros::registerShellScenes(*app);
        maros::registerStudyScenes(*app);
        app->openFirstScreen();
    });
    const int status = runner.run(arguments);
    return status;
}

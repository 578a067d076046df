/*
 * Starts the engine on the resource folder and opens the save-slot screen as the first scene.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/AppRunner.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

// SDL.h renames main on some platforms, so this exact signature has to stay.
int main(int argc, char* argv[]) {
    // Skips argv[0], the program name.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    maros::AppRunner app(MAROS_RESOURCE_DIR, [](maros::Engine& engine) {
        engine.scenes().gotoScene("loginmenu", "fade", 300.0);
    });
    return app.run(arguments);
}

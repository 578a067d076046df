/*
 * Tells the engine's scene manager how to make each story screen, by name. Nothing is built here:
 * each entry is a factory that creates a new screen when called.
 */
#include "story/StoryScenes.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "story/countrychooser.h"
#include "story/mapscreen.h"
#include "story/testsscreen.h"
#include "story/diplomastory.h"
#include "story/introstory.h"

namespace maros {

// The factories keep a reference to the App, so it must outlive them. A screen must be registered
// before its name is used to open it.
void registerStoryScenes(App& app) {
    SceneManager& scenes = app.engine.scenes();
    scenes.registerScene(std::string(scene::testsscreen),
                         [&app] { return std::make_unique<TestsScreen>(app); });
    scenes.registerScene(std::string(scene::mapscreen),
                         [&app] { return std::make_unique<MapScreen>(app); });
    scenes.registerScene(std::string(scene::countrychooser),
                         [&app] { return std::make_unique<CountryChooser>(app); });
    scenes.registerScene(std::string(scene::introstory),
                         [&app] { return std::make_unique<IntroStory>(app); });
    scenes.registerScene(std::string(scene::diplomastory),
                         [&app] { return std::make_unique<DiplomaStory>(app); });
}

}  // namespace maros

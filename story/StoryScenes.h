#pragma once

namespace maros {

class App;

// Registers the story adventure's screens by their scene names.
void registerStoryScenes(App& app);

}  // namespace maros

#pragma once

namespace maros {

class App;

// Registers the study and test-mode screens by their scene names.
void registerStudyScenes(App& app);

}  // namespace maros

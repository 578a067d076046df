#pragma once

namespace maros {

class App;

// Registers the shell's screens by their scene names.
void registerShellScenes(App& app);

}  // namespace maros

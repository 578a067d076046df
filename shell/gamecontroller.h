#pragma once

#include <vector>

#include "shell/WorldScene.h"

namespace maros {

// A module that no part of the app loads: one field, an empty list of worlds.
struct GameController {
    std::vector<WorldScene> worlds;
};

}  // namespace maros

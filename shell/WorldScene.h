#pragma once

namespace maros {

// The story stage being played: world 1 to 6 (the world table's order), scene 1 to 6
// (6 is the boss stage).
struct WorldScene {
    int world = 0;
    int scene = 0;

    bool operator==(const WorldScene&) const = default;
};

}  // namespace maros

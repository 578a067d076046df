#pragma once

namespace maros {

// A world's boss stage: the minion walks in three times, then the boss.
struct BossEncounter {
    int minion = 0;
    int boss = 0;

    bool operator==(const BossEncounter&) const = default;
};

}  // namespace maros

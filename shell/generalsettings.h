#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "shell/BossEncounter.h"

namespace maros {

class Random;
class TableStorage;

// The app's fixed game content: animation mixes, enemies, music and ambience per world and
// stage, the dragon's lines and the texts of the rating request. Everything is constant;
// giveEnemyHP and loadEnemy are the only logic. Music and ambience names are file names
// under "SFX/music/" unless a full path is given.
namespace generalsettings {

struct AnimationMix {
    std::string_view from;
    std::string_view to;
    double seconds = 0.0;
};

// The mix of every pair of animations that animationMixes does not list, in seconds.
inline constexpr double defaultMix = 0.0;
const std::array<AnimationMix, 14>& animationMixes();

// Hit points of enemy 1 to 26; nothing for any other id.
std::optional<int> giveEnemyHP(int enemyId);

// Stages 1 to 5 give one enemy id drawn uniformly from the stage's list (a fresh draw per
// call); stage 6 gives the world's boss encounter. Worlds and stages out of range give
// std::monostate.
using EnemyEncounter = std::variant<std::monostate, int, BossEncounter>;
EnemyEncounter loadEnemy(int world, int scene, Random& random);

// The battle music of a world: key "sc1".."sc6" or "boss". Empty for an unknown key.
std::string_view music(int world, std::string_view key);
// The battle ambience of a world's stage, key "sc1".."sc6". Empty for an unknown key.
std::string_view musicAMB(int world, std::string_view key);

struct DragonSound {
    std::string_view music;
    std::string_view ambience;
};

inline constexpr std::string_view victoryMusic = "SFX/music/fest.mp3";  // a full path
inline constexpr DragonSound dragonIntro{"dragon.mp3", "amb-blizzard.mp3"};
inline constexpr DragonSound dragonDiploma{"dragon.mp3", "amb-blizzard.mp3"};
// The stage map's ambience by category key; empty for an unknown key.
std::string_view mapAmbient(std::string_view categoryKey);

// The opening story's lines, key "que1".."que5". que4 follows the user's name directly.
std::string_view introText(std::string_view key);
// The diploma story's lines: "diploma1".."diploma5" and "diploma7"; diploma6's two lines
// are keyed "que1" and "que2" under diploma6Text. Lines hold the placeholders "^n" (the
// user's name) and "^k" (the world's category title).
std::string_view diplomaDialog(std::string_view key);
std::string_view diploma6Text(std::string_view key);

inline constexpr std::string_view rateTitle = "評価のお願い";
extern const std::string_view rateContents;
inline constexpr std::string_view OKbtn = "OK!";
inline constexpr std::string_view Cancelbtn = "また後で";
inline constexpr std::string_view DontBotherbnt = "二度と聞かないで";

// Replaces users.json whole with a preset: slot 1 a user who has won everything, slot 2 one
// who stands before every boss, slot 3 empty. No screen calls it; it is kept for testing the
// story by hand. An empty name gives "Nemo". True when saved.
bool unlock(const TableStorage& storage, std::string_view name1 = {}, std::string_view name2 = {},
            std::string_view name3 = {});

}  // namespace generalsettings
}  // namespace maros

#pragma once

#include <memory>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Geometry.h"
#include "engine/display/Handle.h"

namespace maros {

class App;
class DisplayObject;
class Fireworks;
class Group;
class OsselHelper;
class TiledLayout;

// What the world map and the stage maps share: their stored stars, their flags, the tall-screen
// place of their back button and the rule that starts the world-map music.
namespace MapPieces {

// A stage's stored stars as the maps read them: a hand-edited value outside 0..3 counts as
// the nearest of them (so 5 is 3 and -1 is 0), and a missing or malformed one as 0.
int storedStars(const nlohmann::ordered_json& record, int world, int stage);

enum class Flag { Chosen, Planted };

// The chosen flag (flag_chosen) or a planted flag (flag_shutoku) at `at` in `group`, playing
// its waving "animation" looped, at load scale 0.6. Null when its files cannot be read.
std::shared_ptr<OsselHelper> makeFlag(App& app, const Handle<Group>& group, Flag flag, Point at,
                                      const std::string& name);

// The layout layer that holds `marker`: the maps plant their flags there, in front of the
// markers and behind the touch areas, which lie in front of every picture of the map. The
// view when the marker is missing.
Handle<Group> flagLayer(const DisplayObject* marker, const Handle<Group>& view);

// Plays "thrust" once: the flag is driven into the ground (its "plant" event sounds).
void thrust(OsselHelper& flag);

// The centre of a layout object in the coordinates of `group`.
Point placeIn(const DisplayObject& object, const Group& group);

// Units the maps' back button moves down on a tall screen, before the layout factor.
inline constexpr double tallBackShift = 80.0;
// On a tall screen, `back` and its shadow `back_shadow` move down by 80 x scaling; nothing
// else moves.
void lowerBack(const TiledLayout& layout, double scaling);

// The world-map music: when the music is on and it does not already loop, it starts looping
// on channel 1 and globals.alreadyplaying is set. True when it was started.
bool startOverworldMusic(App& app);

// Removes a map's characters as its screen is destroyed: the chosen flag, the planted flags
// and whatever fireworks are left (each may be absent).
void removeCharacters(OsselHelper* chosenFlag,
                      std::span<const std::shared_ptr<OsselHelper>> plantedFlags,
                      Fireworks* fireworks);

}  // namespace MapPieces
}  // namespace maros

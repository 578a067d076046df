#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Handle.h"
#include "shell/Screen.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "story/Fireworks.h"

namespace maros {

class App;
class DisplayObject;
class Group;
class OsselHelper;
struct TouchEvent;

// The world map: the six worlds of the world table on one map (layout `maps`, shown as
// loaded). A conquered world carries a planted flag and one to three country stars; a touched
// world opens its stage map; back returns to the mode menu. The labels bob, the waves swell
// and two clouds drift for as long as the screen lives. After the final victory (parameter
// `victory`) 51 fireworks rise.
//
// Timeline (ms):
//   shown (will): stars and flags from the user store; decorations start; the world-map music
//                 starts unless it already loops (music on only)
//   shown (did):  with `victory`: a burst at 0 and one every 600 (51 in all), each rising
//                 10..2500 after it starts
//   world touch:  began: the world's castle pops (50 up, 180 back). Ended on a world, first
//                 one only: the select sound, the chosen flag planted on an unconquered world;
//                 at 700 the stage map fades in (300) with `map` = the world's category key.
//                 Every later touch on a world is ignored
//   back:         all sound stops and the mode menu fades in (300); a second press, or one
//                 while another change runs, does nothing
//   hiding:       flags and fireworks freeze; bursts not yet risen are cancelled; the music
//                 plays on into the next screen
class MapScreen : public Screen {
  public:
    explicit MapScreen(App& app);
    ~MapScreen() override;

    // Read by tests.
    bool tapGuard() const { return tapGuard_; }
    const OsselHelper* chosenFlag() const { return chosenFlag_.get(); }
    // One per world, null for an unconquered one.
    const std::array<std::shared_ptr<OsselHelper>, WorldTable::count>& plantedFlags() const {
        return plantedFlags_;
    }
    // Null until the screen is made.
    const Fireworks* fireworks() const { return fireworks_.get(); }

  private:
    void willShow(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void willHide(const SceneEvent& event) override;
    void onDestroy(const SceneEvent& event) override;

    void build();
    // Everything a visit made, for a screen shown again without having been discarded.
    void teardown();
    void showWorld(const WorldRow& world, const UserStore::Json& user);
    // Where a flag stands on a world's marker, in the flags' group.
    Point flagPlace(const DisplayObject& marker) const;
    void startDecorations();
    void onWorldTouch(const WorldRow& world, const TouchEvent& event);
    void chooseWorld(const WorldRow& world);
    void onBack();
    void removeCharacters();

    std::array<bool, WorldTable::count> conquered_{};
    Handle<Group> flags_;  // the castles' layer, which the flags share
    std::shared_ptr<OsselHelper> chosenFlag_;
    std::array<std::shared_ptr<OsselHelper>, WorldTable::count> plantedFlags_{};
    std::unique_ptr<Fireworks> fireworks_;
    bool tapGuard_ = false;
};

}  // namespace maros

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/display/Geometry.h"
#include "engine/display/Handle.h"
#include "shell/Screen.h"
#include "story/Fireworks.h"

namespace maros {

class App;
class DisplayObject;
class Group;
class OsselHelper;
struct TouchEvent;
struct WorldRow;

// The stage map of one world (parameter `map`, a category key; layout "map-" + key, shown as
// loaded). The six stages open one after another from the stored stars: each stage with stars
// shows them, carries a planted flag and opens the next, on which the pulse circle stands. A
// touched open stage leads into its battle; back returns to the world map. After the first
// win of a stage the return sequence shows the new stars, the opened path and the new flag;
// after a better score on a replayed stage its stars pop again. A first win of the boss stage
// plays the conquest music with 11 fireworks, and when that was the sixth world (`worldsWon`
// 6) the world map follows for the final victory.
//
// Timeline (ms):
//   shown (will):  stars, paths, flags and circle from the user store; the clouds drift; the
//                  world's ambience loops on a free channel
//   shown (did):   return sequence, counted from here, after a first win of stage c with k
//                  stars: path to the next stage fades in over 1800, then the circle returns to
//                  the next stage; star j pops at 300 x j (200 long) with the star sound; at
//                  1200 the flag of stage c is planted. Stage 6 only, at 1200: the conquest
//                  music loops on channel 1 (whatever the music setting), a burst of fireworks
//                  at 0 and one every 600 (11 in all). Sixth world: from 0 the map takes no
//                  touch and back does nothing; at 3800 the world map fades in (300) with
//                  `victory`.
//                  Record pop instead, after a better score on a replayed stage: star j pops at
//                  300 x j. Then the music rule: the world-map music starts (music on, not
//                  already looping) after a battle of stages 1..5, or of stage 6 with `lost`.
//   stage touch:   began on an open stage: its marker pops (50 up, 180 back). Ended on any
//                  stage, first touch only: all sound stops, the select sound plays, on a stage
//                  without stars the chosen flag is planted on the next stage; at 1000 the
//                  stage being played is set to the stage where the touch began and the battle
//                  fades in (300) with `map`. A touch that ends off every stage does nothing
//                  more, and the map keeps its sound.
//   back:          the world map fades in (300); the sound plays on
//   hiding:        planted flags go, the chosen flag and fireworks freeze, the ambience and the
//                  circle stop, bursts not yet risen are cancelled; leaving for the world map
//                  clears globals.newChallenge and globals.newRecord
class CountryChooser : public Screen {
  public:
    static constexpr int stageCount = 6;
    static constexpr int noNextStage = 7;

    explicit CountryChooser(App& app);
    ~CountryChooser() override;

    // Read by tests.
    int worldIndex() const { return world_; }
    // The next stage 1..6, or 7 once stage 6 has stars.
    int nextStage() const { return num_; }
    // Whether stage n (1..6) takes touches.
    bool isOpen(int stage) const;
    bool backLocked() const { return backLock_; }
    bool tapGuard() const { return tapGuard_; }
    const OsselHelper* chosenFlag() const { return chosenFlag_.get(); }
    // The planted flag of stage n (1..6), or null.
    const OsselHelper* plantedFlag(int stage) const;
    // Null until the screen is made.
    const Fireworks* fireworks() const { return fireworks_.get(); }
    int ambienceChannel() const { return ambienceChannel_; }

  private:
    void willShow(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void willHide(const SceneEvent& event) override;
    void onDestroy(const SceneEvent& event) override;

    void build(const SceneEvent& event);
    // Everything a visit made, for a screen shown again without having been discarded.
    void teardown();
    void findObjects();
    DisplayObject* star(int stage, int k) const;
    // Where a flag stands on a stage's marker, in the flags' group.
    Point flagPlace(const DisplayObject& marker) const;
    void setStars(int stage, int count, double alpha, double scale = 1.0);
    void openStage(int stage);
    void openStages();
    void plantFlags();
    // The stage of globals.world when it is one of this world's, else 0.
    int returningStage() const;
    void hideForReturn();
    void playReturn(int stage);
    void popStars(int stage);
    void conquest();
    void musicRule(const SceneEvent& event);

    bool onStageTouch(int stage, const TouchEvent& event);
    bool endsOnAStage(const TouchEvent& event) const;
    void chooseStage(int stage);
    void onBack();
    void stopAmbience();
    void removeCharacters();

    const WorldRow* row_ = nullptr;
    int world_ = 0;
    std::array<int, stageCount> stars_{};  // s1..s6, each 0..3
    int num_ = 1;
    int worldsWon_ = 0;

    std::array<Handle<DisplayObject>, stageCount> stages_;
    std::array<Handle<DisplayObject>, stageCount> markers_;
    std::array<Handle<DisplayObject>, stageCount - 1> paths_;
    std::array<Handle<DisplayObject>, 3 * stageCount> starObjects_;
    std::array<bool, stageCount> listening_{};
    Handle<DisplayObject> circle_;
    double orX_ = 0.0;

    Handle<Group> flags_;  // the markers' layer, which the flags share
    std::shared_ptr<OsselHelper> chosenFlag_;
    std::array<std::shared_ptr<OsselHelper>, stageCount> plantedFlags_{};
    std::unique_ptr<Fireworks> fireworks_;

    bool leavingForMap_ = false;  // back or the final victory leaves for the world map
    bool backLock_ = false;       // the final victory is on its way
    bool tapGuard_ = false;       // a stage was chosen
    std::optional<std::int64_t> heldTouch_;
    int heldStage_ = 0;

    SoundHandle ambience_;
    int ambienceChannel_ = 0;
    SoundHandle conquestMusic_;
};

}  // namespace maros

#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Handle.h"
#include "shell/Category.h"
#include "shell/WorldScene.h"

namespace maros {

class DisplayObject;
class Engine;
class Group;
class Rect;

// The screen metrics start-up takes once: the content size, the safe-area insets in content
// units, the safe area itself, its height-to-width ratio and the tall-screen factor.
// (The content size is W and H: a leading underscore and a capital are reserved in C++.)
struct ScreenFit {
    double W = 1563.0;
    double H = 2048.0;
    double topInset = 0.0;
    double leftInset = 0.0;
    double bottomInset = 0.0;
    double rightInset = 0.0;
    // Invisible, anchored at its top-left corner; its width and height are what screens use.
    Handle<Rect> safeArea;
    double safeAreaWidth = 0.0;
    double safeAreaHeight = 0.0;
    double screenRatio = 0.0;
    // 0.85 on a tall screen (screenRatio above 1.8), else 1.
    double scaling = 1.0;

    // Makes the safe area from the engine's metrics, on the overlay (outside every scene).
    static ScreenFit measure(Engine& engine);
    static double scalingFor(double screenRatio) { return screenRatio > 1.8 ? 0.85 : 1.0; }
};

// The app's shared run-time state: how screens hand each other the current user, the test
// choices and result, the story stage and the study category. Nothing of it is stored; a new
// launch starts from these defaults. One object for the whole run, made at the first load of
// the save-slot screen.
class Globals {
  public:
    Globals(Engine& engine, ScreenFit fit);

    int buttonPressed = 0;        // current user slot 1 to 3; 0 before one is chosen
    int music = 1;                // 1: looping music may start (no screen changes it)
    bool alreadyplaying = false;  // the world-map music loops on channel 1

    // Test-mode category toggles: testFlags.doushi() ... testFlags.jyoshi() ... tango().
    TestFlags testFlags;
    std::optional<int> numberOfQuestions;  // 6, 12, 24 or 32 once the chooser has shown
    int numberOfQuestionsB = 18;           // question slots of a story battle
    int score = 0;                         // right answers of the last test
    CategoryCounts qtype;                  // questions asked per category in the last test
    CategoryCounts maxQtype;               // right answers per category in the last test

    bool newChallenge = false;
    std::optional<bool> newRecord;
    std::optional<WorldScene> world;  // empty until a stage is chosen
    int maxHeroHP = 3;
    int heroHP = 3;
    int walkTime = 1000;  // ms of one walking step in a battle

    // Made at the first load directly on the stage, outside every scene; the battle's layers
    // wait there until the battle moves them into its view.
    Handle<Group> bufferGroup;

    std::string gKind = "nothing";     // study category key, or "gakushuu"
    std::string gSubKind = "nothing";  // study subcategory key

    const ScreenFit& fit() const { return fit_; }

    // Fits a layout group: anchored on the centre of its children, at x = W / 2 and
    // y = half the safe area's height, its scale multiplied by the layout factor. Twice on
    // one group multiplies twice.
    void scaleMap(Group& group) const;
    // Multiplies the object's scale by the layout factor (position untouched).
    void scaleME(DisplayObject& object) const;
    // 0.85 or 1, taken once from the safe area's ratio; always equals scaling.
    double giveScalingFactor() const { return layoutFactor_; }
    // A pop: x and y scale to 1.8 over 50 ms, then back to 1 over 180 ms; linear, untagged.
    void enlarge(const Handle<DisplayObject>& object) const;
    // The number of key-value pairs of a table (every key, not only the list part).
    static std::size_t tablelength(const nlohmann::ordered_json& table);

  private:
    Engine& engine_;
    ScreenFit fit_;
    double layoutFactor_;
};

}  // namespace maros

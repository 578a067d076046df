#pragma once

#include <string_view>

#include "engine/display/Handle.h"
#include "engine/tween/TransitionHandle.h"
#include "shell/Screen.h"

namespace maros {

class App;
class DisplayObject;
class Text;
struct TestCategory;

// The test chooser, the way into the test mode: six category toggles, the test length (6, 12,
// 24 or 32) and a start button that waits below the bottom edge until a category is on.
// Every show builds the screen anew: all categories off, length 6, start hidden. The choices
// go to globals, where the test run, the question bank and the diploma read them.
//
// Timeline (ms): a toggle moves start in or out over 200; close fades to the mode menu (300),
// start to the test run (800).
class ChooserMenu : public Screen {
  public:
    explicit ChooserMenu(App& app);

    // Read by tests.
    int chosenCount() const { return chosen_; }
    const Handle<Text>& countText() const { return countText_; }
    const Handle<DisplayObject>& startButton() const { return start_; }
    const Handle<DisplayObject>& startShadow() const { return startShadow_; }
    double startHomeY() const { return startHome_; }
    // Content units from start's home to just below the bottom edge.
    double startStep() const { return startStep_; }

  private:
    void willShow(const SceneEvent& event) override;
    void build();
    void attachToggle(const TestCategory& category, bool onPicture);
    void toggle(const TestCategory& category, bool turnOn);
    void placeStart();
    void attachCountButton();
    void attachStart();

    int chosen_ = 0;
    Handle<Text> countText_;
    Handle<DisplayObject> start_;
    Handle<DisplayObject> startShadow_;
    double startHome_ = 0;
    double shadowHome_ = 0;
    double startStep_ = 0;
    TransitionHandle startMove_;
    TransitionHandle shadowMove_;
};

}  // namespace maros

#pragma once

#include "engine/display/Handle.h"
#include "shell/Screen.h"

namespace maros {

class App;
class Group;
class Text;

// The mode menu: the hub of the current user (globals.buttonPressed). It shows the user's
// name and a scroll for every conquered world, and leads to the story, the study menu, the
// test chooser, the statistics, the settings, a world's diploma and back to the save slots.
// It keeps nothing between shows: each show builds the screen anew from the user store.
//
// Timeline (ms): every way out fades (300). A new user's first adventure tap opens the opening
// story and only then, once that change was accepted, marks it started (intro 1).
class ModeMenuController : public Screen {
  public:
    explicit ModeMenuController(App& app);

    // Layout units the layout moves down on a tall screen, before the factor.
    static constexpr double tallShift = 100.0;
    // Content units kept clear between the user board and the screen's edges.
    static constexpr double boardMargin = 8.0;

  private:
    void willShow(const SceneEvent& event) override;
    void build();
    void fitBoard(Group& layoutGroup);
    void onAdventure();

    Handle<Group> texts_;
    Handle<Text> name_;
};

}  // namespace maros

#pragma once

#include "shell/Screen.h"

namespace maros {

class App;
struct MenuButton;
struct StudyMenu;

// A menu of picture buttons, each opening a scene: the study menu and the six category screens
// are this one screen over their own tables (StudyMenus). Every visit builds it afresh from its
// layout; it keeps no state and reads nothing from storage.
//
// A button's release sets what its table row gives in globals (gSubKind, then gKind) and fades
// to its scene over 300 ms. Once one button has asked for a scene, every other release during
// the fade changes nothing, globals included: the screen leaves once.
//
// Timeline (ms): a release at 0 fades to the next scene (300).
class ButtonMenu : public Screen {
  public:
    ButtonMenu(App& app, const StudyMenu& menu);

    const StudyMenu& menu() const { return menu_; }

  private:
    void onCreate(const SceneEvent& event) override;
    void press(const MenuButton& button);

    const StudyMenu& menu_;
};

}  // namespace maros

/*
 * Runs a picture-button menu from a table: creation loads the layout and ties each row to its
 * layout object, and a release passes that row to press(), which writes the globals before
 * leaving.
 */
#include "study/ButtonMenu.h"

#include <string>

#include "engine/display/DisplayObject.h"
#include "shell/App.h"
#include "study/StudyMenus.h"

namespace maros {

namespace {
constexpr double tallBackDrop = 30;  // layout units, times scaling
}  // namespace

ButtonMenu::ButtonMenu(App& app, const StudyMenu& menu)
    : Screen(app, Discard::WhenShown), menu_(menu) {}

void ButtonMenu::onCreate(const SceneEvent&) {
    if (!loadLayout(menu_.layout)) {
        return;
    }
    if (DisplayObject* back = find("back"); back != nullptr && tall()) {
        back->y += tallBackDrop * scaling();
    }
    for (const MenuButton& button : menu_.buttons) {
        // The handler keeps a reference to the table row, not a copy, so the menu's table must
        // outlive the screen.
        onButton(button.object, [this, &button] { press(button); });
    }
}

void ButtonMenu::press(const MenuButton& button) {
    if (!canLeave()) {
        return;
    }
    Globals& globals = app().globals;
    // An empty field leaves the global as it was.
    if (!button.gSubKind.empty()) {
        globals.gSubKind = std::string(button.gSubKind);
    }
    if (!button.gKind.empty()) {
        globals.gKind = std::string(button.gKind);
    }
    leave(button.scene);
}

}  // namespace maros

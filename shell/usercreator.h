#pragma once

#include <memory>
#include <string>

#include "engine/display/Handle.h"
#include "shell/Screen.h"

namespace maros {

class App;
class DisplayObject;
class OsselHelper;
class Rect;
class TextField;
struct TextFieldEvent;

// The user-creation screen: fills the empty slot globals.buttonPressed with a new user, a
// name of 1 to 10 characters and the male ("02") or female ("03") hero, shown as an animated
// preview. Only OK writes users.json; back leaves it as it was. Every show starts afresh: the
// male hero, OK hidden and an empty name field.
//
// Timeline (ms): OK and back fade to the save slots (800).
class UserCreator : public Screen {
  public:
    explicit UserCreator(App& app);

    static constexpr const char* placeholder = "(新規ユーザー名)";
    // User-perceived characters (grapheme clusters), not bytes or code points.
    static constexpr long long maxNameLength = 10;

    const std::shared_ptr<OsselHelper>& preview() const { return preview_; }
    const Handle<TextField>& nameField() const { return field_; }

  private:
    void onCreate(const SceneEvent& event) override;
    void willShow(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void willHide(const SceneEvent& event) override;
    DisplayObject* find(std::string_view name) const override;
    void makePreview(const char* code);
    void removePreview();
    void makeNameField();
    void onFieldEvent(const TextFieldEvent& event);
    void confirmName();
    void dismissKeyboard();
    void makeKeyboardCatcher();
    void chooseHero(int sex);
    void onOk();

    // Taken out of the layout: they keep layout coordinates in the view.
    Handle<DisplayObject> backButton_;
    Handle<DisplayObject> okButton_;
    Handle<DisplayObject> okShadow_;
    int sex_ = 0;  // the hero chosen: 0 male, 1 female
    std::shared_ptr<OsselHelper> preview_;
    Handle<TextField> field_;
    Handle<Rect> catcher_;
    // The text of the last confirmation; empty before the first one.
    std::string confirmedName_;
    // What the field showed after the last edit, and whether the name is full since a
    // keystroke did not fit.
    std::string shownName_;
    bool refusing_ = false;
    // Set while the screen itself takes the keyboard away: the "ended" this causes is part of
    // the confirmation already under way, not a second one.
    bool dismissing_ = false;
};

}  // namespace maros

#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledLayout.h"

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
// male hero, OK hidden, an empty name field and the stored file reloaded.
class UserCreator : public Scene {
  public:
    explicit UserCreator(App& app);

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    static constexpr const char* placeholder = "(新規ユーザー名)";
    // Characters (code points), not bytes.
    static constexpr long long maxNameLength = 10;

    const std::shared_ptr<OsselHelper>& preview() const { return preview_; }
    const Handle<TextField>& nameField() const { return field_; }

  private:
    DisplayObject* find(const std::string& name) const;
    void setShown(const std::string& name, bool shown) const;
    void makePreview(const char* code);
    void removePreview();
    void makeNameField();
    void onFieldEvent(const TextFieldEvent& event);
    void confirmName();
    void dismissKeyboard();
    void makeKeyboardCatcher();
    void chooseHero(int sex);
    void onOk();
    void onBack();

    App& app_;
    TiledLayout layout_;
    // Taken out of the layout: they keep layout coordinates in the view.
    Handle<DisplayObject> backButton_;
    Handle<DisplayObject> okButton_;
    Handle<DisplayObject> okShadow_;
    nlohmann::ordered_json users_;
    std::shared_ptr<OsselHelper> preview_;
    Handle<TextField> field_;
    Handle<Rect> catcher_;
    // The text of the last confirmation; empty before the first one.
    std::string confirmedName_;
    // Set while the screen itself takes the keyboard away: the "ended" this causes is part of
    // the confirmation already under way, not a second one.
    bool dismissing_ = false;
};

}  // namespace maros

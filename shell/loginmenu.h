#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledLayout.h"

namespace maros {

class App;
class DisplayObject;
class Text;

// The save-slot screen: the three user slots with their names and the scrolls of the worlds
// each user has conquered. A tap on an empty slot opens user creation for it, a tap on a used
// slot makes it the current user and opens the mode menu; in delete mode a used slot asks for
// confirmation and is emptied. Every show creates users.json and kiniiri.json when absent.
class LoginMenu : public Scene {
  public:
    explicit LoginMenu(App& app);

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    static constexpr const char* normalPrompt =
        "以下のスロットからセーブファイルを選択してください";
    static constexpr const char* deletePrompt = "削除するデータを選択してください";
    static constexpr const char* nothingToDelete = "削除できるデータはありません";

    bool deleteMode() const { return deleteMode_; }

  private:
    DisplayObject* find(const std::string& name) const;
    void setShown(const std::string& name, bool shown) const;
    void enterNormalMode();
    void onDelete();
    void onCancel();
    void onEmptySlot(int slot);
    void onUsedSlot(int slot);
    void deleteSlot(int slot);
    void leaveFor(const char* scene);

    App& app_;
    TiledLayout layout_;
    Handle<Group> texts_;
    Handle<Text> prompt_;
    std::array<Handle<Text>, 3> names_;
    bool deleteMode_ = false;
    nlohmann::ordered_json favourites_;
    std::string leavingTo_;
};

}  // namespace maros

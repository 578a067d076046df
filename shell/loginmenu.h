#pragma once

#include <array>
#include <string>

#include "engine/display/Handle.h"
#include "shell/Screen.h"

namespace maros {

class App;
class DisplayObject;
class Text;

// The save-slot screen: the three user slots with their names and the scrolls of the worlds
// each user has conquered. A tap on an empty slot opens user creation for it, a tap on a used
// slot makes it the current user and opens the mode menu; in delete mode a used slot asks for
// confirmation and is emptied. Every show creates users.json and kiniiri.json when absent.
//
// Timeline (ms): a slot fades to user creation or the mode menu (300); as it hides, the screen
// discards every hidden one but the screen it opens.
class LoginMenu : public Screen {
  public:
    explicit LoginMenu(App& app);

    // The first screen's layout: the app's start names it to the engine (AppRunner), which
    // decodes its pictures while the window opens.
    static constexpr const char* layoutName = "mainmenuINFO";

    static constexpr const char* normalPrompt =
        "以下のスロットからセーブファイルを選択してください";
    static constexpr const char* deletePrompt = "削除するデータを選択してください";
    static constexpr const char* nothingToDelete = "削除できるデータはありません";

    bool deleteMode() const { return deleteMode_; }

  private:
    void onCreate(const SceneEvent& event) override;
    void willShow(const SceneEvent& event) override;
    void didShow(const SceneEvent& event) override;
    void enterNormalMode();
    void onDelete();
    void onCancel();
    void onEmptySlot(int slot);
    void onUsedSlot(int slot);
    void deleteSlot(int slot);

    Handle<Group> texts_;
    Handle<Text> prompt_;
    std::array<Handle<Text>, 3> names_;
    bool deleteMode_ = false;
};

}  // namespace maros

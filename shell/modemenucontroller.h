#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Handle.h"
#include "engine/display/PropertyValue.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledLayout.h"

namespace maros {

class App;
class DisplayObject;
class Group;
class Text;

// The mode menu: the hub of the current user (globals.buttonPressed). It shows the user's
// name and a scroll for every conquered world, and leads to the story, the study menu, the
// test chooser, the statistics, the settings, a world's diploma and back to the save slots.
// It keeps nothing between shows: each show reloads users.json and builds the screen anew.
class ModeMenuController : public Scene {
  public:
    explicit ModeMenuController(App& app);

    void show(const SceneEvent& event) override;

    // Layout units the layout moves down on a tall screen, before the factor.
    static constexpr double tallShift = 100.0;

  private:
    void build();
    DisplayObject* find(const std::string& name) const;
    void onAdventure();
    // Ignored while a scene change is pending or running, so a second tap changes nothing.
    void leaveFor(const char* scene, PropertyMap params = {});

    App& app_;
    TiledLayout layout_;
    Handle<Group> texts_;
    Handle<Text> name_;
    nlohmann::ordered_json users_;
};

}  // namespace maros

#pragma once

#include <memory>

namespace maros {

class Group;

// The root of the display tree, in three layers drawn back to front: the scenes' views, the
// overlay (objects made without a parent), and the system interface (alerts, text fields).
// The root sits at the content origin; the renderer maps content units to pixels.
class Stage {
  public:
    Stage();
    ~Stage();

    Group& root() { return *root_; }
    Group& scenes() { return *scenes_; }
    Group& overlay() { return *overlay_; }
    Group& system() { return *system_; }

  private:
    std::shared_ptr<Group> root_;
    std::shared_ptr<Group> scenes_;
    std::shared_ptr<Group> overlay_;
    std::shared_ptr<Group> system_;
};

}  // namespace maros

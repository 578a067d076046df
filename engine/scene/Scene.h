#pragma once

#include <memory>
#include <string>

#include "engine/display/Handle.h"
#include "engine/scene/SceneEvent.h"

namespace maros {

class Engine;
class Group;
class OwnerScope;

// One screen. The scene manager makes it through its registered factory, gives it a view
// group and an owner scope, then calls create once, show and hide in their "will" and "did"
// phases on every visit, and destroy when it is discarded. Destroying cancels everything
// registered in the scope (timers, transitions, listeners), then removes the view.
class Scene {
  public:
    Scene();
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void create(const SceneEvent& event) {}
    virtual void show(const SceneEvent& event) {}
    virtual void hide(const SceneEvent& event) {}
    virtual void destroy(const SceneEvent& event) {}

    const std::string& name() const { return name_; }
    // Valid from create to destroy.
    Engine& engine() const { return *engine_; }
    Group& view() const;
    Handle<Group> viewHandle() const { return view_; }
    OwnerScope& scope() const { return *scope_; }

  private:
    friend class SceneManager;

    std::string name_;
    Engine* engine_ = nullptr;
    std::shared_ptr<Group> view_;
    std::unique_ptr<OwnerScope> scope_;
};

}  // namespace maros

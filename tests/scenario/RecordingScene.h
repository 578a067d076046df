#pragma once

#include <memory>
#include <utility>

#include "engine/scene/Scene.h"

namespace maros::test {

// A screen that stands in for one of later work and keeps the parameters it was shown with.
class RecordingScene : public Scene {
  public:
    explicit RecordingScene(std::shared_ptr<PropertyMap> seen) : seen_(std::move(seen)) {}
    void show(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Will) {
            *seen_ = event.params;
        }
    }

  private:
    std::shared_ptr<PropertyMap> seen_;
};

}  // namespace maros::test

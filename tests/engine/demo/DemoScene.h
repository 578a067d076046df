#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace maros {

class Engine;

namespace test {

// A small screen for the tests: a paper background in `colour`, a heading text, a picture and
// a button "btn_next" that goes to scene `next` with a 300 ms fade (the driver taps it).
class DemoScene : public Scene {
  public:
    struct Look {
        float r, g, b;
        std::string heading;
        std::string next;
    };
    explicit DemoScene(Look look) : look_(std::move(look)) {}

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;

    int taps() const { return taps_; }

  private:
    Look look_;
    int taps_ = 0;
};

// Registers "demo" (cream, going to "demo2") and "demo2" (blue-grey, going back to "demo").
void registerDemoScenes(Engine& engine);

}  // namespace test
}  // namespace maros

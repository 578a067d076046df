#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/PropertyValue.h"

namespace maros {

class Engine;
class Scene;

// Scenes by name. gotoScene only records a request; the engine's switch point applies it:
//   entering: create (first visit only)
//   leaving: hide will     entering: show will
//   the effect runs (touches do not reach the scenes meanwhile)
//   leaving: hide did      entering: show did
// Effects: "fade" (the old view fades out over the first half, the new one in over the second),
// "crossFade" (both at once), "fromTop" (the new view slides down from above the screen over
// the old one); any other effect, or 0 ms, switches at once (events in the same order).
// Effects are timed by the frames, 1000/60 ms each.
class SceneManager {
  public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(std::string name, Factory factory);
    bool isRegistered(std::string_view name) const;

    // False (and a log line) when the name is not registered, when a change is pending or
    // running, or when the scene is already the current one.
    bool gotoScene(std::string_view name, std::string_view effect = "", double ms = 0.0,
                   PropertyMap params = {});

    // Destroys every hidden scene, or every one but `keep`.
    void removeHidden(std::string_view keep = {});
    // Destroys one scene (not the current one). False when it does not exist or is current.
    bool removeScene(std::string_view name);

    // Empty before the first scene.
    const std::string& currentSceneName() const { return current_; }
    Scene* currentScene() const;
    Scene* scene(std::string_view name) const;
    // A request is pending or its effect is running.
    bool isChanging() const { return pending_ != nullptr || running_ != nullptr; }

    // Called by the engine once per frame: starts a pending change, advances a running one.
    void switchPoint(double frameMs);

  private:
    struct Change;
    void begin(Change& change);
    void step(Change& change, double frameMs);
    void finish(Change& change);
    void destroyScene(const std::string& name);

    Engine& engine_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, std::unique_ptr<Scene>, std::less<>> scenes_;
    std::string current_;
    std::unique_ptr<Change> pending_;
    std::unique_ptr<Change> running_;
};

}  // namespace maros

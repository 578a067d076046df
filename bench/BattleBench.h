#pragma once

// The setup the two battle benchmarks share: the real app, headless on the built resources,
// with one user, standing in a story battle of the stage asked for.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "story/StoryScenes.h"
#include "story/testsscreen.h"

namespace maros::bench {

// The process's peak resident memory so far, in MB.
inline double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class BattleBench {
  public:
    // The battle of world w, stage s for user 1, as the stage map opens it (300 ms fade).
    // The stage map and the diploma story are empty stand-ins.
    BattleBench(const std::string& device, int world, int stage)
        : documents_(std::filesystem::temp_directory_path() /
                     ("maros-battle-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(documents_);
        EngineOptions options;
        options.headless = true;
        options.device = device;
        options.seed = 11;
        options.documentsDir = documents_.string();
        options.resourceDir = MAROS_RESOURCE_DIR;
        auto made = Engine::create(options);
        if (!made) {
            std::fprintf(stderr, "engine: %s\n", made.error().c_str());
            return;
        }
        engine_ = std::move(*made);
        app_ = App::create(*engine_, engine_->audio());
        registerStoryScenes(*app_);
        for (const char* standIn : {"countrychooser", "diplomastory"}) {
            engine_->scenes().registerScene(standIn, [] { return std::make_unique<Scene>(); });
        }
        UserStore::Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser("ベンチ", 1);
        app_->users.replace(store);
        app_->globals.buttonPressed = 1;
        app_->globals.world = WorldScene{world, stage};
        PropertyMap params;
        params["map"] = std::string(WorldTable::byIndex(world)->categoryKey);
        engine_->scenes().gotoScene("testsscreen", "fade", 300, params);
    }
    // As the app ends: the engine with its scenes first, while the App they reach is alive.
    ~BattleBench() {
        engine_.reset();
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(documents_, ignored);
    }

    bool ok() const { return engine_ != nullptr; }
    Engine& engine() { return *engine_; }
    App& app() { return *app_; }
    TestsScreen* battle() { return dynamic_cast<TestsScreen*>(engine_->scenes().currentScene()); }
    // Frames for ms of game time, not drawn (as the headless driver waits).
    void run(double ms) {
        for (double t = 0; t < ms - 1e-9; t += Engine::frameMs) {
            engine_->frame(false);
        }
    }

  private:
    std::filesystem::path documents_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<App> app_;
};

}  // namespace maros::bench

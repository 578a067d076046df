#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/driver/Driver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace maros::test {

// The whole app, headless, on the built resources and a fresh documents folder: the real
// start-up, the shell's screens, the recording audio and the driver. Screens that are not
// part of a test's subject can be stood in for by empty scenes, so that a test can see which
// scene a button asked for.
class AppHarness {
  public:
    explicit AppHarness(const std::string& name, const std::string& device = "tablet")
        : documents_(name) {}
    // As the app ends: the engine with its scenes first, while the App they reach is alive.
    ~AppHarness() {
        driver_.reset();
        engine_.reset();
        app_.reset();
    }

    // Files to find in the documents folder before start-up.
    void writeDocument(const std::string& file, const nlohmann::ordered_json& content) {
        std::ofstream(documents_.path() / file) << content.dump();
    }
    nlohmann::ordered_json readDocument(const std::string& file) const {
        std::ifstream in(documents_.path() / file);
        return nlohmann::ordered_json::parse(in, nullptr, false);
    }
    bool hasDocument(const std::string& file) const {
        return std::filesystem::exists(documents_.path() / file);
    }

    const std::filesystem::path& documentsPath() const { return documents_.path(); }

    void standIn(const std::string& scene) { standIns_.push_back(scene); }
    // The resource folder to start on in place of the build's (before start()).
    void useResources(const std::filesystem::path& folder) { resources_ = folder; }
    const std::filesystem::path& documents() const { return documents_.path(); }
    // "sdl" for the real mixer (on SDL's dummy device in tests) in place of the recording audio.
    void useAudio(const std::string& kind) { audio_ = kind; }

    // Starts the app and runs until the first screen has faded in.
    void start(const std::string& device = "tablet") {
        EngineOptions options;
        options.headless = true;
        options.device = device;
        options.seed = 5;
        options.documentsDir = documents_.path().string();
        options.resourceDir = resources_.string();
        options.audio = audio_;
        auto made = Engine::create(options);
        ASSERT_TRUE(made.ok()) << made.error();
        engine_ = std::move(made.value());
        app_ = App::create(*engine_, engine_->audio());
        registerAllScenes(*app_);
        for (const auto& scene : standIns_) {
            engine_->scenes().registerScene(scene, [] { return std::make_unique<Scene>(); });
        }
        app_->openFirstScreen();
        driver_ = std::make_unique<Driver>(*engine_);
        run("wait 400");
    }

    // Ends the app as a kill would (nothing is saved at shutdown) and starts it again on the
    // same documents and resources.
    void restart(const std::string& device = "tablet") {
        driver_.reset();
        engine_.reset();
        app_.reset();
        start(device);
    }

    // Runs driver commands; a failed one fails the test with its message.
    void run(const std::string& lines) {
        std::size_t start = 0;
        while (start <= lines.size()) {
            const std::size_t end = lines.find('\n', start);
            const std::string line = lines.substr(start, end - start);
            if (auto failure = driver_->run(line)) {
                ADD_FAILURE() << line << ": " << *failure;
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }

    // How many times a sound file was played so far (the recording audio keeps every call).
    int plays(const std::string& file) const {
        auto& recorder = dynamic_cast<RecordingBackend&>(engine_->audio().backend());
        int count = 0;
        for (const auto& call : recorder.calls()) {
            count += call.op == "play" && call.path.ends_with(file) ? 1 : 0;
        }
        return count;
    }

    Engine& engine() { return *engine_; }
    App& app() { return *app_; }
    Driver& driver() { return *driver_; }
    std::string scene() const { return engine_->scenes().currentSceneName(); }

  private:
    TempDir documents_;
    std::vector<std::string> standIns_;
    std::filesystem::path resources_ = MAROS_RESOURCE_DIR;
    std::string audio_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace maros::test

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "story/graphicRegions.h"
#include "support/TestEngine.h"

namespace maros::test {

// The battle's pieces on the built resources (pictures, characters, sounds) without the battle:
// the app, a scope of their own for their timers and transitions, and the layers in a group
// that stands in for the battle's view.
class BattleViewFixture : public testing::Test {
  protected:
    explicit BattleViewFixture(const std::string& device = "tablet") : device_(device) {}

    void SetUp() override {
        EngineOptions options;
        options.headless = true;
        options.device = device_;
        options.seed = 3;
        options.documentsDir = documents.path().string();
        options.resourceDir = MAROS_RESOURCE_DIR;
        auto made = Engine::create(options);
        ASSERT_TRUE(made.ok()) << made.error();
        engine = std::move(made.value());
        app = App::create(*engine, engine->audio());
        scope = std::make_unique<OwnerScope>(engine->transitions(), engine->timers(),
                                             engine->frameListeners());
        view = engine->newGroup(nullptr);
        layers = GraphicRegions::genGroups(*engine, app->globals);
        view->insert(layers.bigGroup.lock());
        view->insert(layers.interfaceRegions.lock());
    }

    void TearDown() override {
        scope.reset();
        engine.reset();
    }

    // Runs frames for `ms` (1000 / 60 each), as the driver's wait does.
    void wait(double ms) {
        const int frames = static_cast<int>(std::ceil(ms / Engine::frameMs - 1e-9));
        for (int i = 0; i < frames; ++i) {
            engine->frame(false);
        }
    }

    RecordingBackend& recording() {
        return dynamic_cast<RecordingBackend&>(engine->audio().backend());
    }
    // The files played since the last clear, in order, as paths in the resources.
    std::vector<std::string> played() {
        const std::string resources = engine->resourceDir().string() + "/";
        std::vector<std::string> files;
        for (const auto& call : recording().calls()) {
            if (call.op == "play") {
                files.push_back(call.path.starts_with(resources)
                                    ? call.path.substr(resources.size())
                                    : call.path);
            }
        }
        return files;
    }

    static std::string animation(const OsselHelper* character) {
        const TrackEntry* entry = character ? character->animationState->getCurrent(0) : nullptr;
        return entry ? entry->animation().name() : "";
    }

    std::string device_;
    TempDir documents{"battle-view"};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<App> app;
    std::unique_ptr<OwnerScope> scope;
    Handle<Group> view;
    GraphicRegions layers;
};

}  // namespace maros::test

/*
 * Gives layout tests an engine, an in-memory map and helpers that turn the map into a display tree
 * and send touches to it. SetUp starts a tablet engine and fills map_; a test then calls add() for
 * front objects, build() to fill layout_, and touch() to dispatch events through the engine. A
 * test that wants another device calls startEngine() again before adding objects, since that call
 * replaces map_.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/TouchEvent.h"
#include "engine/display/TouchRouter.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "engine/tiled/TiledMap.h"
#include "support/TestEngine.h"

namespace maros::testing {

// A headless engine and a layout made in memory: a back layer holding a 1536 x 2048 rectangle
// "beneath", and a front layer of whatever objects a test adds; built on demand.
class LayoutFixture : public ::testing::Test {
  protected:
    void SetUp() override { startEngine("tablet"); }

    // The old engine goes before the new one is created, so the fixture never holds two at once.
    // The map starts afresh, which drops objects added earlier and ends the references add()
    // returned for them.
    void startEngine(const std::string& device) {
        engine_.reset();
        EngineOptions options;
        options.headless = true;
        options.device = device;
        options.documentsDir = documents_.path().string();
        options.resourceDir = MAROS_RESOURCE_DIR;
        auto created = Engine::create(options);
        ASSERT_TRUE(created.ok()) << created.error();
        engine_ = std::move(created.value());
        map_ = TiledMap();
        map_.tilesets.push_back({"ui", 1, 1, {{0, "GFX/interface/btn_back.png", 300, 200}}});
        map_.layers.resize(2);
        map_.layers[0].name = "back";
        map_.layers[0].objects.push_back(rectangle(1, "beneath", 0, 0, 1536, 2048, ""));
        map_.layers[1].name = "front";
    }

    static TiledObject rectangle(int id, const std::string& name, double x, double y, double w,
                                 double h, const std::string& type) {
        TiledObject obj;
        obj.id = id;
        obj.name = name;
        obj.type = type;
        obj.x = x;
        obj.y = y;
        obj.width = w;
        obj.height = h;
        return obj;
    }
    TiledObject& add(TiledObject obj) {
        map_.layers[1].objects.push_back(std::move(obj));
        return map_.layers[1].objects.back();
    }

    // A failed build is reported but does not stop the test: layout_ becomes an empty layout and
    // the caller still gets a reference to it.
    TiledLayout& build() {
        Result<TiledLayout> built = buildLayout(*engine_, map_, "test");
        EXPECT_TRUE(built.ok()) << built.error();
        layout_ = built.ok() ? built.value() : TiledLayout();
        return layout_;
    }

    bool touch(TouchPhase phase, double x, double y, std::int64_t id = 1) {
        TouchEvent event;
        event.id = id;
        event.phase = phase;
        event.x = x;
        event.y = y;
        return engine_->touch().dispatch(event);
    }

    // Declared before engine_, so the folder outlives the engine that was given its path.
    test::TempDir documents_{"maros-shell-docs"};
    std::unique_ptr<Engine> engine_;
    TiledMap map_;
    TiledLayout layout_;
};

}  // namespace maros::testing

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Stage.h"
#include "scenario/AppHarness.h"
#include "scenario/StoryStandIns.h"
#include "shell/OsselHelper.h"
#include "shell/UserStore.h"
#include "story/countrychooser.h"
#include "story/mapscreen.h"

namespace maros::test {

using Json = nlohmann::ordered_json;
using Stars = std::array<int, 6>;

// The world map and the stage maps on the whole app: a user in slot 1 with prepared stars,
// the opening story, battle and diploma story stood in for (the battle only when asked), and
// helpers that read the recorded sound and the screens' state.
class StoryMapScenario : public testing::Test {
  protected:
    explicit StoryMapScenario(const std::string& name = "storymaps") : harness(name) {}

    // Slot 1: "たろう" with the opening story seen and these stars per world (1..6).
    void writeUser(const std::array<Stars, 6>& worlds = {}) {
        Json store = UserStore::emptyStore();
        Json user = UserStore::newUser("たろう", 0);
        user["intro"] = 1;
        for (int world = 1; world <= 6; ++world) {
            for (int stage = 1; stage <= 6; ++stage) {
                user["sc" + std::to_string(world)]["s" + std::to_string(stage)] =
                    worlds[world - 1][stage - 1];
            }
        }
        store["user1"] = user;
        harness.writeDocument("users.json", store);
    }

    // Starts the app on slot 1, at the save slots; the stand-in battle when `withBattle`.
    void start(const std::string& device = "tablet", bool withBattle = true) {
        harness.start(device);
        if (withBattle) {
            battle = std::make_shared<BattleScript>();
        }
        registerStoryStandIns(harness.app(), battle);
        harness.app().globals.buttonPressed = 1;
    }

    // Opens a scene directly, as the screen before it would, and waits until it is shown.
    void open(const std::string& scene, PropertyMap params = {}, const std::string& effect = "fade",
              double ms = 300.0) {
        ASSERT_TRUE(harness.engine().scenes().gotoScene(scene, effect, ms, std::move(params)));
        untilShown();
        ASSERT_EQ(harness.scene(), scene);
    }
    void openStageMap(const std::string& map, PropertyMap more = {},
                      const std::string& effect = "fade", double ms = 300.0) {
        more["map"] = map;
        open("countrychooser", std::move(more), effect, ms);
    }

    // Frames until no scene change runs (at most 5 s).
    void untilShown() {
        for (int i = 0; i < 300 && harness.engine().scenes().isChanging(); ++i) {
            harness.run("wait 16");
        }
    }
    void wait(double ms) { harness.run("wait " + std::to_string(ms)); }

    // Times counted from mark(): at(ms) runs whole frames until at least ms have passed since
    // the mark (frames of taps and touches in between count too).
    void mark() { markTime_ = harness.engine().timeMs(); }
    void at(double ms) {
        while (harness.engine().timeMs() - markTime_ < ms - 1e-6) {
            harness.run("wait 1");
        }
    }

    CountryChooser* stageMap() {
        return dynamic_cast<CountryChooser*>(harness.engine().scenes().currentScene());
    }
    MapScreen* worldMap() {
        return dynamic_cast<MapScreen*>(harness.engine().scenes().currentScene());
    }

    bool visible(const std::string& name) { return harness.driver().findVisible(name) != nullptr; }
    DisplayObject* object(const std::string& name) {
        Screen* screen = dynamic_cast<Screen*>(harness.engine().scenes().currentScene());
        return screen ? screen->layout().findObject(name) : nullptr;
    }

    // A touch at an object's centre, in its phases.
    void touchAt(const std::string& name, const char* phase) {
        const DisplayObject* target = object(name);
        ASSERT_NE(target, nullptr) << name;
        const Bounds box = target->contentBounds();
        harness.run("touch " + std::to_string((box.xMin + box.xMax) / 2) + " " +
                    std::to_string((box.yMin + box.yMax) / 2) + " " + phase);
    }
    void tapObject(const std::string& name) {
        touchAt(name, "began");
        touchAt(name, "ended");
    }

    const RecordingBackend& recording() {
        return static_cast<const RecordingBackend&>(harness.engine().audio().backend());
    }
    // How often a file was played (the end of its path).
    int plays(const std::string& file) {
        int count = 0;
        for (const auto& call : recording().calls()) {
            count += call.op == "play" && call.path.ends_with(file);
        }
        return count;
    }
    std::string playingOn(int channel) { return recording().playingOn(channel); }
    bool anythingPlays() {
        for (int channel = 1; channel <= harness.engine().audio().channelCount(); ++channel) {
            if (!playingOn(channel).empty()) {
                return true;
            }
        }
        return false;
    }

    std::string usersFileBytes() {
        std::ifstream in(harness.app().storage.folder() / "users.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    AppHarness harness;
    std::shared_ptr<BattleScript> battle;

  private:
    double markTime_ = 0.0;
};

inline constexpr const char* overworld = "SFX/music/overworld.mp3";
inline constexpr const char* fest = "SFX/music/fest.mp3";
inline constexpr const char* starSound = "SFX/starsnd.mp3";
inline constexpr const char* selectSound = "SFX/select.mp3";

}  // namespace maros::test

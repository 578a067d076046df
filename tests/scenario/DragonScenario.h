#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "scenario/AppHarness.h"
#include "scenario/RecordingScene.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "story/diplomastory.h"
#include "story/introstory.h"

namespace maros::test {

// The two dragon scenes in the whole app, headless. The world map and the battle are stand-ins;
// the stage map is a stand-in that keeps the parameters it was opened with.
class DragonScenario : public testing::Test {
  protected:
    using Json = nlohmann::ordered_json;

    // Somewhere on the screen that no object of the dragon scenes takes (the back button, the
    // diploma's paper and stamps lie elsewhere).
    static constexpr double freeX = 700.0;
    static constexpr double freeY = 1900.0;

    explicit DragonScenario(const std::string& name) : harness(name) {
        harness.standIn("mapscreen");
        harness.standIn("testsscreen");
    }

    // users.json with slot 1 holding `user`.
    void writeUser(const Json& user) {
        Json store = UserStore::emptyStore();
        store["user1"] = user;
        harness.writeDocument("users.json", store);
    }

    // A user named `name` who has conquered the given worlds (each with 2 stars a stage).
    static Json conqueror(const std::string& name, std::initializer_list<int> worlds) {
        Json user = UserStore::newUser(name, 0);
        user["intro"] = 1;
        for (int world : worlds) {
            for (int stage = 1; stage <= 6; ++stage) {
                UserStore::raiseStars(user, world, stage, 2);
            }
        }
        return user;
    }

    // Starts on the save slots, enters slot 1 and stops at the mode menu.
    void startAtModeMenu(const std::string& device = "tablet") {
        harness.start(device);
        stageMap = std::make_shared<PropertyMap>();
        harness.engine().scenes().registerScene(
            "countrychooser", [seen = stageMap] { return std::make_unique<RecordingScene>(seen); });
        harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
    }

    // The diploma story in award mode as the battle opens it after a boss win (the boss stage
    // picked while it had no stars: a first conquest, unless `newChallenge` is false).
    void openAward(int world, bool newChallenge = true) {
        harness.app().globals.newChallenge = newChallenge;
        PropertyMap params;
        params["world"] = static_cast<std::int64_t>(world);
        params["map"] = std::string(WorldTable::byIndex(world)->categoryKey);
        ASSERT_TRUE(
            harness.engine().scenes().gotoScene("diplomastory", "fromTop", 800, std::move(params)));
        // The scene is made at the next frame's switch point.
        harness.run("wait 10");
        ASSERT_NE(diploma(), nullptr);
        created = harness.engine().timeMs();
    }

    // Runs until `ms` after the current scene was made.
    void until(double ms) {
        const double left = created + ms - harness.engine().timeMs();
        if (left > 0) {
            harness.run("wait " + std::to_string(static_cast<int>(left + 0.5)));
        }
    }

    void touch(const std::string& phase, double x = freeX, double y = freeY) {
        harness.run("touch " + std::to_string(x) + " " + std::to_string(y) + " " + phase);
    }
    void tapFree(double x = freeX, double y = freeY) {
        touch("began", x, y);
        touch("ended", x, y);
    }

    DiplomaStory* diploma() {
        return dynamic_cast<DiplomaStory*>(harness.engine().scenes().currentScene());
    }
    IntroStory* intro() {
        return dynamic_cast<IntroStory*>(harness.engine().scenes().currentScene());
    }

    // The balloon's text of the current dragon scene.
    std::string balloon() {
        const Handle<Text>* text = nullptr;
        if (DiplomaStory* story = diploma()) {
            text = &story->backdrop().text();
        } else if (IntroStory* story = intro()) {
            text = &story->backdrop().text();
        }
        return text != nullptr && text->alive() ? (*text)->text() : std::string();
    }

    AppHarness harness;
    std::shared_ptr<PropertyMap> stageMap;
    double created = 0.0;
};

}  // namespace maros::test

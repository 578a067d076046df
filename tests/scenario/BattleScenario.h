#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenario/AppHarness.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "story/questiontext.h"
#include "story/testsscreen.h"

namespace maros::test {

// Stands in for a screen the battle opens (the stage map, the diploma story): it notes when it
// was entered and with which parameters.
class ExitProbe : public Scene {
  public:
    struct Arrival {
        std::string scene;
        double ms = 0;
        PropertyMap params;
    };

    ExitProbe(std::vector<Arrival>& arrivals, std::string scene)
        : arrivals_(arrivals), scene_(std::move(scene)) {}

    void show(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Will) {
            arrivals_.push_back({scene_, engine().timeMs(), event.params});
        }
    }

  private:
    std::vector<Arrival>& arrivals_;
    std::string scene_;
};

// The debug user name the scenario tests set: the battle shows such a user the right answer.
inline constexpr const char* debugName = "てすと";

// A story battle of user 1, a debug user (the battle then shows "right answer: N"), entered
// from the mode menu as the stage map would open it: globals.world set, the world's category
// key as `map`, a 300 ms fade. The stage map and the diploma story are probes.
class BattleScenario : public testing::Test {
  protected:
    using Json = nlohmann::ordered_json;

    // From the end of openBattle to the first question resting on the panel (the first walk
    // 1000 after the battle is built, the enemy 1000, the question 300 later, its slide 500).
    static constexpr int firstQuestionMs = 2600;
    // From a release to the next question resting, the enemy still standing.
    static constexpr int nextQuestionMs = 1750;

    explicit BattleScenario(const std::string& name = "battle") : harness(name) {}

    // Users: slot 1 the debug user, slot 2 another user.
    void startApp(const std::string& device = "tablet", int sex = 1,
                  const std::string& name = debugName) {
        Json store = UserStore::emptyStore();
        store["user1"] = UserStore::newUser(name, sex);
        store["user2"] = UserStore::newUser("たろう", 0);
        harness.writeDocument("users.json", store);
        harness.start(device);
        for (const char* scene : {"countrychooser", "diplomastory"}) {
            harness.engine().scenes().registerScene(
                scene, [this, scene] { return std::make_unique<ExitProbe>(arrivals, scene); });
        }
        harness.app().settings.debugUserNames = {debugName, ""};
        harness.run("tap placeDone1\nwait 400\nexpect scene modemenucontroller");
    }

    // Opens the battle of world w, stage s; returns once its fade is over.
    void openBattle(int world, int stage) {
        harness.app().globals.world = WorldScene{world, stage};
        PropertyMap params;
        params["map"] = std::string(WorldTable::byIndex(world)->categoryKey);
        ASSERT_TRUE(harness.engine().scenes().gotoScene("testsscreen", "fade", 300, params));
        harness.run("wait 300\nexpect scene testsscreen");
    }

    TestsScreen* battle() {
        return dynamic_cast<TestsScreen*>(harness.engine().scenes().scene("testsscreen"));
    }

    // Runs frames until a question waits for its answer (true), or until none can come any
    // more: the stage is cleared, the hero has fallen or the battle is leaving (false). At most
    // `ms`.
    bool waitForQuestion(double ms = 8000) {
        for (double t = 0; t < ms; t += Engine::frameMs) {
            const TestsScreen* screen = battle();
            if (screen == nullptr || screen->cleared() || screen->heroHP() <= 0 ||
                screen->leaving()) {
                return false;
            }
            if (screen->accepting()) {
                return true;
            }
            harness.engine().frame(false);
        }
        return battle() && battle()->accepting();
    }
    // Runs frames until `done` holds, at most `ms`; false when it never did.
    bool waitUntil(const std::function<bool()>& done, double ms) {
        for (double t = 0; t < ms; t += Engine::frameMs) {
            if (done()) {
                return true;
            }
            harness.engine().frame(false);
        }
        return done();
    }

    // The panel (0 to 3) showing the right answer, or else a wrong one; checked against the
    // debug label, as a debug user reads it.
    int panelFor(bool right) {
        TestsScreen* screen = battle();
        if (screen == nullptr || screen->currentQuestion() == nullptr) {
            ADD_FAILURE() << "no question is shown";
            return 0;
        }
        const int rightPanel = screen->rightPanel();
        EXPECT_EQ(screen->debugLabel()->text(), "right answer: " + std::to_string(rightPanel + 1));
        EXPECT_EQ(screen->panelTexts()[QuestionText::answerEntry(rightPanel)]->text(),
                  screen->currentQuestion()->an1JP);
        return right ? rightPanel : (rightPanel + 1) % QuestionText::panelCount;
    }
    static std::string panelName(int panel) { return "answerPanel" + std::to_string(panel + 1); }
    void answer(bool right) { harness.run("tap " + panelName(panelFor(right))); }

    Json user(int slot = 1) { return harness.readDocument("users.json")[UserStore::userKey(slot)]; }
    Json statistics(int slot = 1) { return user(slot)["statistics"]; }
    int counter(const std::string& name) { return statistics().value(name, 0); }
    int stars(int world, int stage) {
        return user()["sc" + std::to_string(world)].value("s" + std::to_string(stage), 0);
    }
    // A save writes a new file and renames it over the old one, so the file's inode tells
    // whether anything was saved since.
    ino_t usersFileId() {
        struct stat info {};
        const std::string file = (harness.engine().documentsDir() / "users.json").string();
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    RecordingBackend& recording() {
        return dynamic_cast<RecordingBackend&>(harness.engine().audio().backend());
    }
    // How many times a sound file was played so far.
    int plays(const std::string& file) {
        int count = 0;
        for (const auto& call : recording().calls()) {
            count += call.op == "play" && call.path.ends_with(file) ? 1 : 0;
        }
        return count;
    }

    AppHarness harness;
    std::vector<ExitProbe::Arrival> arrivals;
};

}  // namespace maros::test

/*
 * Follows scenes through their life: a request, the frames that carry out the change, and the
 * removal of hidden scenes. Each recording scene writes its events to a log shared with the
 * fixture, so a test runs a number of frames and compares the log with the expected order. A
 * request takes effect in the next frame, and an effect then needs its own duration; this is why
 * many frame counts are written as one plus the length of the effect. Timers started in a scene's
 * scope show whether the scope ends with its scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/TouchRouter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/timer/OwnerScope.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

using Log = std::vector<std::string>;

// Records every event; starts a timer in its scope when created.
class RecordingScene : public Scene {
  public:
    // Keeps references to the fixture's log and counter, which must therefore outlive the scene.
    RecordingScene(Log& log, int& fired) : log_(log), fired_(fired) {}
    void create(const SceneEvent& e) override {
        record("create", e);
        // The timer belongs to the scene's scope and captures the scene itself, so it has to be
        // cancelled when the scene is destroyed. It fires after 5 s.
        scope().startTimer(5000.0, [this](int) { ++fired_; });
    }
    void show(const SceneEvent& e) override {
        record(e.phase == ScenePhase::Will ? "show will" : "show did", e);
    }
    void hide(const SceneEvent& e) override {
        record(e.phase == ScenePhase::Will ? "hide will" : "hide did", e);
    }
    void destroy(const SceneEvent& e) override { record("destroy", e); }

  private:
    void record(const std::string& what, const SceneEvent& e) {
        std::string entry = name() + ":" + what;
        // The parameter is optional, and the suffix is added just when it is there:
        // "beta:create(world 3)" with it, "beta:create" without. std::get throws if the value is
        // not a 64-bit integer, so tests must pass std::int64_t.
        if (auto it = e.params.find("world"); it != e.params.end()) {
            entry += "(world " + std::to_string(std::get<std::int64_t>(it->second)) + ")";
        }
        log_.push_back(entry);
    }
    Log& log_;
    int& fired_;
};

class SceneChanges : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"alpha", "beta", "gamma"}) {
            // Registers a factory, not a scene. The manager calls it when a scene has to be built,
            // so the same name can yield a new object after the old one was discarded.
            scenes().registerScene(name,
                                   [this] { return std::make_unique<RecordingScene>(log, fired); });
        }
    }
    SceneManager& scenes() { return engine->scenes(); }
    // Each frame advances the clock by 1/60 s, so 18 frames are 300 ms.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame(false);
        }
    }

    // Declared before the engine: its scenes still record while it shuts down.
    Log log;
    int fired = 0;
    test::TestEngine engine;
};

TEST_F(SceneChanges, EventOrderAcrossTwoChanges) {
    ASSERT_TRUE(scenes().gotoScene("alpha", "fade", 300));
    EXPECT_TRUE(log.empty()) << "a request only records";
    frames(1);
    EXPECT_EQ(log, (Log{"alpha:create", "alpha:show will"}));
    frames(18);  // 300 ms
    EXPECT_EQ(log.back(), "alpha:show did");

    log.clear();
    // The parameters go with the whole change, so the scene that leaves receives them in its hide
    // events as well.
    ASSERT_TRUE(scenes().gotoScene("beta", "crossFade", 300, {{"world", std::int64_t{3}}}));
    frames(1);
    EXPECT_EQ(log,
              (Log{"beta:create(world 3)", "alpha:hide will(world 3)", "beta:show will(world 3)"}));
    frames(18);
    EXPECT_EQ(log,
              (Log{"beta:create(world 3)", "alpha:hide will(world 3)", "beta:show will(world 3)",
                   "alpha:hide did(world 3)", "beta:show did(world 3)"}));
    // The old scene is hidden but still held by the manager, which is what lets the next change
    // show it again.
    EXPECT_FALSE(scenes().scene("alpha")->view().visible);

    log.clear();
    ASSERT_TRUE(scenes().gotoScene("alpha", "fromTop", 800));
    // One frame begins the change and 48 frames make up the 800 ms.
    frames(49);
    EXPECT_EQ(log, (Log{"beta:hide will", "alpha:show will", "beta:hide did", "alpha:show did"}))
        << "a hidden scene comes back without a second create";
    EXPECT_EQ(scenes().currentSceneName(), "alpha");
}

TEST_F(SceneChanges, EffectsMoveTheViewsByTheClock) {
    scenes().gotoScene("alpha");
    frames(1);
    EXPECT_EQ(log, (Log{"alpha:create", "alpha:show will", "alpha:show did"}))
        << "no effect switches within the frame";
    // The reference stays usable through the changes below because hiding a scene keeps its view.
    Group& alphaView = scenes().scene("alpha")->view();

    scenes().gotoScene("beta", "fade", 300);
    frames(1 + 9);  // begun, then 150 ms: the old view is out, the new one not yet in
    Group& betaView = scenes().scene("beta")->view();
    EXPECT_NEAR(alphaView.alpha, 0.0, 1e-9);
    EXPECT_NEAR(betaView.alpha, 0.0, 1e-9);
    frames(4);  // 216.7 ms
    // The fade uses its first half for the old view and its second for the new one. At 216.67 of
    // 300 ms the new view has alpha 2 * 0.722 - 1 = 0.444.
    EXPECT_NEAR(betaView.alpha, 2.0 * 216.6667 / 300.0 - 1.0, 1e-3);
    // 9 + 4 + 5 = 18 frames, the full 300 ms.
    frames(5);
    EXPECT_DOUBLE_EQ(betaView.alpha, 1.0);
    EXPECT_DOUBLE_EQ(alphaView.alpha, 1.0) << "reset once hidden";

    scenes().gotoScene("gamma", "fromTop", 800);
    frames(1 + 24);  // half way
    // After 400 of 800 ms the new view is still 1024 units above its resting place at 0.
    EXPECT_NEAR(scenes().scene("gamma")->view().y, -1024.0, 1e-6);
    EXPECT_EQ(betaView.y, 0.0) << "the old scene stays in place";
    frames(24);
    EXPECT_DOUBLE_EQ(scenes().scene("gamma")->view().y, 0.0);
}

TEST_F(SceneChanges, RequestsThatAreIgnored) {
    std::vector<std::string> messages;
    // The sink refers to a local vector, so the old one must be put back before the test returns.
    // The checks in between are all EXPECT, which do not leave the function early.
    LogSink old = setLogSink([&](LogLevel, const std::string& m) { messages.push_back(m); });
    EXPECT_FALSE(scenes().gotoScene("nowhere", "fade", 300));
    EXPECT_TRUE(scenes().gotoScene("alpha", "fade", 300));
    EXPECT_FALSE(scenes().gotoScene("beta")) << "pending";
    frames(5);
    EXPECT_FALSE(scenes().gotoScene("beta", "fade", 300)) << "running";
    // With the 5 before, 25 frames have run, more than the 19 that the change takes.
    frames(20);
    EXPECT_FALSE(scenes().gotoScene("alpha", "fade", 300)) << "already current";
    setLogSink(old);
    // One message for each of the four refused requests; the accepted one logs nothing.
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(scenes().currentSceneName(), "alpha");
    // A refused request must not build its scene.
    EXPECT_EQ(scenes().scene("beta"), nullptr);
    EXPECT_TRUE(scenes().gotoScene("beta", "fade", 300)) << "accepted once the change is over";
}

TEST_F(SceneChanges, TouchesDoNotReachScenesDuringAChange) {
    scenes().gotoScene("alpha");
    frames(1);
    EXPECT_FALSE(engine->touch().scenesBlocked());
    scenes().gotoScene("beta", "fade", 100);
    EXPECT_TRUE(engine->touch().scenesBlocked()) << "from the request on";
    // One frame to begin and 6 for the 100 ms, after which touches reach the scenes again.
    frames(1 + 6);
    EXPECT_FALSE(engine->touch().scenesBlocked());
}

TEST_F(SceneChanges, DiscardingDestroysAndCancelsTheScope) {
    // Visits three scenes in turn so that alpha and beta are hidden and gamma is current.
    scenes().gotoScene("alpha");
    frames(1);
    scenes().gotoScene("beta");
    frames(1);
    scenes().gotoScene("gamma");
    frames(1);
    // The handle does not keep the view alive, so it can tell afterwards whether the view went
    // with its scene.
    Handle<Group> alphaView = scenes().scene("alpha")->viewHandle();
    log.clear();
    // The argument names a hidden scene to keep, not one to remove: alpha goes, beta stays.
    // Without an argument all hidden scenes go.
    scenes().removeHidden("beta");
    EXPECT_EQ(log, (Log{"alpha:destroy"}));
    EXPECT_FALSE(alphaView.alive());
    EXPECT_NE(scenes().scene("beta"), nullptr);
    scenes().removeHidden();
    EXPECT_EQ(log, (Log{"alpha:destroy", "beta:destroy"}));
    EXPECT_NE(scenes().scene("gamma"), nullptr) << "the current scene stays";

    // 400 frames are about 6.7 s. All three scenes started a timer, but those of alpha and beta
    // ended with their scopes, which leaves gamma's.
    frames(400);  // past every scene's 5 s timer
    EXPECT_EQ(fired, 1) << "only the live scene's timer fires";

    log.clear();
    scenes().gotoScene("alpha");
    frames(1);
    EXPECT_EQ(log.front(), "alpha:create") << "a discarded scene is built afresh";
}

}  // namespace
}  // namespace maros

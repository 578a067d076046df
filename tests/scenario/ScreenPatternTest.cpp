/*
 * Drives a nearly empty screen through real scene changes to pin down what the Screen base
 * guarantees: one departure at a time, timed steps that end with the visit, a way back when a
 * layout fails to load, and guarded callbacks that fall silent once their screen is removed. The
 * fixture registers the same probe class under two scene names, so a test can leave one for the
 * other and inspect either by name. Time passes through the harness's wait commands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "scenario/AppHarness.h"
#include "shell/Screen.h"

namespace maros {
namespace {

// A screen that exposes the pattern's calls to the test.
class ProbeScreen : public Screen {
  public:
    explicit ProbeScreen(App& app, std::string layout = {})
        : Screen(app, Discard::Nothing), layout_(std::move(layout)) {}
    void onCreate(const SceneEvent&) override {
        if (!layout_.empty()) {
            loadLayout(layout_);
        }
    }
    std::string layout_;
    using Screen::after;
    using Screen::every;
    using Screen::guard;
    using Screen::leave;
};

class ScreenPattern : public testing::Test {
  protected:
    ScreenPattern() : harness("screen-pattern") {}

    void SetUp() override {
        harness.start();
        SceneManager& scenes = harness.engine().scenes();
        for (const char* name : {"probe", "other"}) {
            scenes.registerScene(name,
                                 [this] { return std::make_unique<ProbeScreen>(harness.app()); });
        }
        ASSERT_TRUE(scenes.gotoScene("probe", "fade", 300));
        harness.run("wait 400\nexpect scene probe");
    }

    // The cast result is dereferenced at once, so the named scene must already exist as a
    // ProbeScreen; the tests ask for "other" only after the change to it has finished.
    ProbeScreen& probe(const char* name = "probe") {
        return *dynamic_cast<ProbeScreen*>(harness.engine().scenes().scene(name));
    }

    test::AppHarness harness;
};

TEST_F(ScreenPattern, TwoLeaveRequestsChangeSceneOnce) {
    EXPECT_TRUE(probe().leave("other", "fade", 300));
    // Names a different target from the first request, so arriving at "other" proves that the
    // first one won.
    EXPECT_FALSE(probe().leave("loginmenu", "fade", 300));
    EXPECT_TRUE(probe().leaving());
    harness.run("wait 400\nexpect scene other");
    // A refused change (an unknown scene) leaves the screen as it was, free to leave again.
    EXPECT_FALSE(probe("other").leave("no-such-screen"));
    EXPECT_FALSE(probe("other").leaving());
    EXPECT_TRUE(probe("other").leave("probe"));
}

TEST_F(ScreenPattern, AStepDueAfterTheHideNeverRunsEvenOnceShownAgain) {
    int once = 0;
    int repeated = 0;
    probe().after(500, [&once] { ++once; });
    probe().every(100, 0, [&repeated](int) { ++repeated; });
    // 250 ms covers the repeats due at 100 and 200 but not the single step at 500. The next repeat
    // falls due at 300, during the fade, so an unchanged count also shows that steps stop when the
    // leave begins.
    harness.run("wait 250");
    const int before = repeated;
    EXPECT_GE(before, 2);
    ASSERT_TRUE(probe().leave("other", "fade", 100));
    harness.run("wait 150\nexpect scene other");
    ASSERT_TRUE(harness.engine().scenes().gotoScene("probe", "fade", 100));
    harness.run("wait 800\nexpect scene probe");
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, before);

    // Steps made in the new visit run.
    probe().after(100, [&once] { ++once; });
    harness.run("wait 150");
    EXPECT_EQ(once, 1);
}

TEST_F(ScreenPattern, AScreenWhoseLayoutDoesNotLoadLeadsBackOnceTheAlertIsClosed) {
    harness.engine().scenes().registerScene("broken", [this] {
        return std::make_unique<ProbeScreen>(harness.app(), "no-such-layout");
    });
    ASSERT_TRUE(probe().leave("broken", "fade", 300));
    harness.run("wait 400\nexpect scene broken\nexpect alert エラー\nalert 1\nwait 400");
    EXPECT_EQ(harness.scene(), "probe");
}

TEST_F(ScreenPattern, CallbacksOfAGoneScreenDoNothing) {
    int calls = 0;
    std::function<void(int)> onButton = probe().guard([&calls](int) { ++calls; });
    std::function<void()> onEvent = probe().guard(std::function<void()>([&calls] { ++calls; }));
    onButton(1);
    onEvent();
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(probe().leave("other", "fade", 100));
    harness.run("wait 150\nexpect scene other");
    // The callbacks outlive their screen here, while `calls` belongs to the test and stays valid.
    ASSERT_TRUE(harness.engine().scenes().removeScene("probe"));
    onButton(1);
    onEvent();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace maros

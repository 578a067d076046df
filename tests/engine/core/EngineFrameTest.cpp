#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/display/Rect.h"
#include "engine/display/TouchRouter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/timer/FrameListeners.h"
#include "engine/timer/Timers.h"
#include "engine/tween/Transitions.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

using Log = std::vector<std::string>;

class LoggingScene : public Scene {
  public:
    explicit LoggingScene(Log& log) : log_(log) {}
    void show(const SceneEvent& e) override {
        if (e.phase == ScenePhase::Will) {
            log_.push_back("switch point");
        }
    }

  private:
    Log& log_;
};

TEST(EngineFrame, RunsItsStepsInOrder) {
    Log log;
    test::TestEngine engine;
    Handle<Rect> pad = engine->newRect(nullptr, 100, 100, 50, 50);
    pad->setTouchListener([&](const TouchEvent&) {
        log.push_back("input");
        return true;
    });
    engine->scenes().registerScene("s", [&] { return std::make_unique<LoggingScene>(log); });

    // Everything is set up before the frame, in the opposite order.
    engine->scenes().gotoScene("s");
    engine->frameListeners().add([&](const FrameEvent&) { log.push_back("listener"); });
    TweenOptions quick;
    quick.time = Engine::frameMs;
    quick.onComplete = [&] { log.push_back("transition"); };
    engine->transitions().to(pad.tweenTarget(), {{"x", 200.0}}, quick);
    engine->timers().start(0.0, [&](int) { log.push_back("timer"); });
    TouchEvent touch;
    touch.x = touch.y = 100;
    engine->touch().queue(touch);

    engine->frame(false);
    EXPECT_EQ(log, (Log{"input", "timer", "transition", "listener", "switch point"}));
    EXPECT_DOUBLE_EQ(pad->x, 200.0);
    EXPECT_DOUBLE_EQ(engine->timeMs(), Engine::frameMs);
}

TEST(EngineFrame, WindowShowsTheProfileAndMouseBecomesTouch) {
    // SDL's dummy video driver opens windows anywhere; the offscreen one (the tests' default)
    // leaves EGL allocations behind in SDL 2.26, which the leak checker reports.
    const std::string previous = SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    test::TempDir documents("maros-win");
    EngineOptions options;
    options.device = "phone";
    options.documentsDir = documents.path().string();
    options.resourceDir = documents.path().string();
    auto made = Engine::create(options);
    ASSERT_TRUE(made.ok()) << made.error();
    Engine& engine = **made;
    EXPECT_FALSE(engine.headless());

    std::vector<TouchEvent> seen;
    Handle<Rect> pad = engine.newRect(nullptr, 781.5, 1024, 400, 400);
    pad->setTouchListener([&](const TouchEvent& e) {
        seen.push_back(e);
        return true;
    });
    // The renderer maps window coordinates to the profile's pixels; the centre of the window
    // is the centre of the content.
    int w = 0;
    int h = 0;
    SDL_Window* window = engine.sdlWindow();
    ASSERT_NE(window, nullptr);
    SDL_GetWindowSize(window, &w, &h);
    // SDL converts a pushed event in place, so each one is made afresh.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.windowID = SDL_GetWindowID(window);
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = w / 2;
        click.button.y = h / 2;
        SDL_PushEvent(&click);
    }
    engine.frame(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_NEAR(seen[0].x, 781.5, 4.0);
    EXPECT_NEAR(seen[0].y, 1024.0, 4.0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.run();  // returns once the quit arrives
    EXPECT_TRUE(engine.quitRequested());
    SDL_setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
}

}  // namespace
}  // namespace maros

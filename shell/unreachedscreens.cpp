/*
 * Runs screens that do little more than lead on to the next one: the splash screen leaves by
 * itself, the others wait for a press on their single button. ButtonOnlyScreen holds the whole
 * behaviour, and its subclasses only choose the discard rule, the picture and the next scene.
 */
#include "shell/unreachedscreens.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "shell/App.h"
#include "shell/PressTouch.h"
#include "shell/SceneNames.h"

namespace maros {

namespace {
constexpr double leaveMs = 800;
constexpr double pressedScale = 0.85;
}  // namespace

SplashScreen::SplashScreen(App& app) : Screen(app, Discard::Nothing) {}

void SplashScreen::didShow(const SceneEvent&) {
    leave(scene::loginmenu, "fade", leaveMs);
}

// picture_ and next_ are views, not copies, so the strings passed in must outlive the screen, as
// string literals do.
ButtonOnlyScreen::ButtonOnlyScreen(App& app, Discard discard, std::string_view picture,
                                   std::string_view next)
    : Screen(app, discard), picture_(picture), next_(next) {}

void ButtonOnlyScreen::willShow(const SceneEvent&) {
    Engine& engine = app().engine;
    const ScreenFit& fit = app().globals.fit();
    // The view is rebuilt on every showing; without clearing it a second visit would stack a new
    // button on the old one.
    view().removeAll();
    Handle<Image> background = engine.newImage(&view(), "GFX/interface/back_gradmenu.png");
    if (Image* image = background.get()) {
        image->x = fit.W / 2;
        image->y = fit.H / 2;
    }
    button_ = engine.newImage(&view(), picture_);
    Image* button = button_.get();
    if (button == nullptr) {
        return;  // the engine logged the missing picture
    }
    button->name = "button";
    button->x = fit.W / 2;
    // y is the picture's centre: with a height of 120 on a screen 1000 high it is 940.
    button->y = fit.H - button->height() / 2;
    // The callbacks share this handle rather than a raw pointer and test it at each use, so they
    // do nothing once the picture is gone.
    const Handle<Image> handle = button_;
    auto scale = [handle](double value) {
        if (Image* image = handle.get()) {
            image->xScale = value;
            image->yScale = value;
        }
    };
    // Only the middle callback plays the sound and leaves; the last one just gives the button its
    // full size back.
    PressTouch::attach(engine, *button,
                       {[scale] {
                            scale(pressedScale);
                            return true;
                        },
                        [this, scale] {
                            app().audio.play(app().audiosfx.selectsound);
                            scale(1);
                            leave(next_, "fade", leaveMs);
                        },
                        [scale] { scale(1); }});
}

ResultsScreen::ResultsScreen(App& app)
    : ButtonOnlyScreen(app, Discard::AsHiding, "GFX/interface/btn_ok_en.png", scene::setupscreen) {}

SetupScreen::SetupScreen(App& app)
    : ButtonOnlyScreen(app, Discard::WhenShown, "GFX/interface/btn_start_en.png",
                       scene::mapscreen) {}

}  // namespace maros

/*
 * Tells the opening story line by line over a shared backdrop. onCreate builds the backdrop and
 * hangs a listener on the whole screen; the backdrop calls land() once its descent is over, and
 * land() arms the touches after a pause. From then on each touch end moves line_ forward, and the
 * touch after the last line opens the map. willHide stops the backdrop and takes the listener
 * back.
 */
#include "story/introstory.h"

#include "engine/core/Engine.h"
#include "engine/display/TouchEvent.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/generalsettings.h"

namespace maros {

IntroStory::IntroStory(App& app) : Screen(app, Discard::WhenShown) {}

void IntroStory::onCreate(const SceneEvent&) {
    // Without a record name_ stays empty and the fourth line is shown without a name in front.
    if (const auto* user = UserStore::record(app().users.table(), app().globals.buttonPressed)) {
        name_ = UserStore::name(*user);
    }
    if (!loadLayout("dragon", false)) {
        return;
    }
    onButton("back", [this] { leave(scene::modemenucontroller, "fade", leaveMs); });
    backdrop_.build(
        app(), scope(), view(), layout(), {.backShown = true, .firstText = lineText(1)},
        [this](double ms, std::function<void()> step) { after(ms, std::move(step)); },
        [this] { land(); });
    listener_ = app().engine.touch().addScreenListener(
        [this](const TouchEvent& event) { return onScreenTouch(event); });
}

void IntroStory::didShow(const SceneEvent&) {
    backdrop_.startSound(generalsettings::dragonIntro);
}

void IntroStory::willHide(const SceneEvent&) {
    backdrop_.stop();
    // 0 means no listener: onCreate returns before adding one when the layout fails to load.
    if (listener_ != 0) {
        app().engine.touch().removeScreenListener(listener_);
        listener_ = 0;
    }
}

void IntroStory::land() {
    backdrop_.showBalloon(true);
    after(armAfterLandingMs, [this] { armed_ = true; });
}

bool IntroStory::onScreenTouch(const TouchEvent& event) {
    if (event.phase != TouchPhase::Ended || !armed_ || leaving()) {
        return false;
    }
    if (line_ < lineCount) {
        ++line_;
        backdrop_.setText(lineText(line_));
        return true;
    }
    if (canLeave()) {
        backdrop_.removeDragon();
        leave(scene::mapscreen, "fade", leaveMs);
    }
    return true;
}

std::string IntroStory::lineText(int n) const {
    const std::string line(generalsettings::introText("que" + std::to_string(n)));
    // The fourth line begins with the honorific that follows the player's name.
    return n == 4 ? name_ + line : line;
}

}  // namespace maros

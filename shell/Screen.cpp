/*
 * Wraps the scene manager's phase calls in the bookkeeping that derived screens rely on: whether
 * the screen is leaving, where the player came from and which visit a delayed step belongs to. A
 * show clears the leaving state before the screen's own phase runs, while a hide sets it and
 * raises epoch_ first, so steps left from that visit find themselves stale. Callbacks that may
 * outlive the object go through guard(), which watches alive_ instead of the screen.
 */
#include "shell/Screen.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/ScreenLayout.h"
#include "shell/button.h"
#include "shell/systemalert.h"

namespace maros {

Screen::Screen(App& app, Discard discard) : app_(app), discard_(discard) {}

// A guarded callback that is running holds a share of alive_, so the pointer alone can outlast the
// screen; the flag cleared here tells other guarded callbacks that the screen is gone.
Screen::~Screen() {
    *alive_ = false;
}

void Screen::create(const SceneEvent& event) {
    // Creation counts as a visit, and justCreated_ makes the first show skip its own count:
    // created, shown, hidden and shown again gives 2 visits, not 3.
    ++app_.screenVisits;
    justCreated_ = true;
    onCreate(event);
}

void Screen::show(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        leaving_ = false;
        leavingTo_.clear();
        cameFrom_ = app_.lastHiddenScreen;
        if (!justCreated_) {
            ++app_.screenVisits;
        }
        justCreated_ = false;
        willShow(event);
        return;
    }
    if (discard_ == Discard::WhenShown) {
        app_.engine.scenes().removeHidden();
    }
    didShow(event);
}

void Screen::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        leaving_ = true;
        // A step made at epoch 3 is skipped once this raises it to 4, and stays skipped after the
        // next show clears leaving_, which alone would let it through.
        ++epoch_;
        app_.lastHiddenScreen = name();
        if (discard_ == Discard::AsHiding) {
            app_.engine.scenes().removeHidden(leavingTo_);
        }
        willHide(event);
        return;
    }
    didHide(event);
}

void Screen::destroy(const SceneEvent& event) {
    onDestroy(event);
}

bool Screen::loadLayout(std::string_view name, bool fitted) {
    // The old layout goes first, so a reload never stacks two groups and a failed load leaves an
    // empty layout_ rather than the previous one.
    dropLayout();
    if (fitted) {
        auto layout = loadScreenLayout(app_, name, view(), leaveBack());
        if (!layout) {
            return false;
        }
        layout_ = std::move(*layout);
        return true;
    }
    auto built = loadAndBuildLayout(app_.engine, name, &view());
    if (!built.ok()) {
        systemalert::layoutMissing(app_.engine, name, leaveBack());
        return false;
    }
    layout_ = built.value();
    layout_.extend("button", button::extension(app_.engine, app_.globals.fit().scaling));
    return true;
}

void Screen::dropLayout() {
    if (Group* old = layout_.group().get()) {
        old->removeSelf();
    }
    layout_ = TiledLayout();
}

DisplayObject* Screen::find(std::string_view name) const {
    return layout_.findObject(name);
}

void Screen::setShown(std::string_view name, bool shown) const {
    if (DisplayObject* object = find(name)) {
        object->alpha = shown ? 1.0 : 0.0;
    }
}

void Screen::onButton(std::string_view name, std::function<void()> action) {
    DisplayObject* object = find(name);
    if (object == nullptr) {
        logError(layout_.sourceName(), ": no button ", name);
        return;
    }
    button::setAction(*object, std::move(action));
}

bool Screen::canLeave() const {
    return !leaving_ && !app_.engine.scenes().isChanging();
}

bool Screen::leave(std::string_view scene, std::string_view effect, double ms, PropertyMap params) {
    if (!canLeave()) {
        return false;
    }
    if (!app_.engine.scenes().gotoScene(scene, effect, ms, std::move(params))) {
        return false;
    }
    // Set only after the manager has accepted: a refused change brings no hide, and with leaving_
    // set the screen's steps and later requests would stay blocked.
    leaving_ = true;
    leavingTo_ = scene;
    return true;
}

std::function<void()> Screen::leaveBack() {
    return guard(std::function<void()>([this] { goBack(); }));
}

void Screen::goBack() {
    if (leaving_) {
        return;
    }
    if (app_.engine.scenes().isChanging()) {
        // A change refused now would leave the player on a screen with no way out.
        constexpr double retryMs = 50;
        after(retryMs, [this] { goBack(); });
        return;
    }
    // With no earlier screen, or with this very screen recorded as the last one hidden, going back
    // would lead nowhere, so the save slots are opened instead.
    const bool known = !cameFrom_.empty() && cameFrom_ != name();
    leave(known ? std::string_view(cameFrom_) : scene::loginmenu);
}

TimerHandle Screen::after(double ms, std::function<void()> step) {
    // The copy fixes the visit at the time of scheduling; current() compares it with the member
    // when the timer fires.
    const unsigned epoch = epoch_;
    return scope().startTimer(ms, [this, epoch, step = std::move(step)](int) {
        if (current(epoch)) {
            step();
        }
    });
}

TimerHandle Screen::every(double ms, int times, std::function<void(int)> step) {
    const unsigned epoch = epoch_;
    return scope().startTimer(
        ms,
        [this, epoch, step = std::move(step)](int count) {
            if (current(epoch)) {
                step(count);
            }
        },
        times);
}

void Screen::cancel(TimerHandle& handle) {
    scope().timers().cancel(handle);
    handle = {};
}

std::function<void(int)> Screen::guard(std::function<void(int)> callback) const {
    // An empty callback is accepted and simply does nothing, since calling an empty std::function
    // would throw.
    return [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)](int index) {
        const auto live = alive.lock();
        if (live && *live && callback) {
            callback(index);
        }
    };
}

std::function<void()> Screen::guard(std::function<void()> callback) const {
    return [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)] {
        const auto live = alive.lock();
        if (live && *live && callback) {
            callback();
        }
    };
}

Handle<Text> Screen::makeText(const TextOptions& options, Group* parent) {
    return app_.engine.newText(parent != nullptr ? parent : &view(), options);
}

bool Screen::tall() const {
    return app_.globals.fit().screenRatio > 1.8;
}

double Screen::scaling() const {
    return app_.globals.fit().scaling;
}

}  // namespace maros

/*
 * Builds the test chooser afresh whenever it is about to be shown and writes the player's choices
 * straight into globals. Toggles go through toggle(), which keeps the pictures, the count of
 * chosen categories and the test flags in step and then lets placeStart() slide the start button
 * in or out. The count button cycles the test length, and start leaves for the test run while at
 * least one category is on.
 */
#include "study/choosermenu.h"

#include <array>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/PressTouch.h"
#include "shell/SceneNames.h"
#include "shell/button.h"
#include "study/TestCategories.h"

namespace maros {

namespace {

constexpr std::string_view layoutName = "mainInterface";
constexpr double pressedScale = 0.8;
constexpr double startMoveMs = 200;
constexpr double startDrop = 30;  // content units while start is held

// The test lengths in the order the count button cycles through them.
constexpr std::array<int, 4> lengths{6, 12, 24, 32};

// The modulo wraps the last length to the first: 6 gives 12 and 32 gives 6. A length that is not
// in the list, such as 0, gives 6.
int nextLength(int length) {
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] == length) {
            return lengths[(i + 1) % lengths.size()];
        }
    }
    return lengths[0];
}

void setScale(const Handle<DisplayObject>& handle, double scale) {
    if (DisplayObject* object = handle.get()) {
        object->xScale = scale;
        object->yScale = scale;
    }
}

}  // namespace

ChooserMenu::ChooserMenu(App& app) : Screen(app, Discard::WhenShown) {}

void ChooserMenu::willShow(const SceneEvent&) {
    build();
}

// The order of the steps matters: start_ must be set before attachStart() and countText_ before
// attachCountButton(), because those methods read the handles when they wire the touches.
void ChooserMenu::build() {
    Engine& engine = app().engine;
    Globals& globals = app().globals;
    const ScreenFit& fit = globals.fit();

    // A screen shown again while still alive starts over like a new one.
    scope().cancelAll();
    // The old layout and the objects placed directly in the view, such as start, its shadow and
    // the count text, must both go, or a second show would stack a new set on top of them.
    dropLayout();
    view().removeAll();
    chosen_ = 0;

    // Reset before the layout is loaded, so that the choices of an earlier test do not survive
    // even when loading fails.
    globals.testFlags = {};
    globals.numberOfQuestions = lengths[0];

    if (!loadLayout(layoutName)) {
        return;
    }
    DisplayObject* close = find("closeBTN");
    // Tall screens get the close button 30 layout units lower; the count text below is moved down
    // on the same condition.
    if (close && fit.screenRatio > 1.8) {
        close->y += 30 * fit.scaling;
    }

    // Start and its shadow leave the fitted layout for the top of the scene; their layout
    // coordinates become content coordinates there.
    DisplayObject* shadow = find("startBTNshadow");
    DisplayObject* start = find("startBTN");
    if (shadow == nullptr || start == nullptr) {
        logError(layoutName, ": startBTN or startBTNshadow missing");
    } else {
        view().insert(shadow->shared());
        view().insert(start->shared());
        startShadow_ = shadow->shared();
        start_ = start->shared();
        // The home positions must be read before the shift below, since placeStart() uses them as
        // the place to come back to.
        startHome_ = start->y;
        shadowHome_ = shadow->y;
        // Brings the centre of start half its height below the bottom edge. With H = 2000, a
        // height of 200 and a home of 1700 the step is 2000 + 100 - 1700 = 400, so start waits at
        // y = 2100. The shadow moves by the same step to keep its distance.
        startStep_ = fit.H + start->height() / 2 - start->y;
        start->y += startStep_;
        shadow->y += startStep_;
    }

    // The on and off pictures show the state by their alpha, and both get a touch handler, so a
    // missing picture is logged by attachToggle() while the rest of the screen is still built.
    for (const TestCategory& category : TestCategories::rows()) {
        if (DisplayObject* on = find(category.toggleOn)) {
            on->alpha = 0;
        }
        if (DisplayObject* off = find(category.toggleOff)) {
            off->alpha = 1;
        }
        attachToggle(category, true);
        attachToggle(category, false);
    }

    if (close) {
        button::setAction(*close, [this] { leave(scene::modemenucontroller, "fade", 300); });
    }

    // The text goes into the view and not into the fitted layout, so its size and place are
    // multiplied by the scaling by hand. With a scaling of 0.5 its y is 775, or 805 on a tall
    // screen.
    TextOptions options;
    options.text = std::to_string(lengths[0]);
    options.font = std::string(Text::systemFont);
    options.fontSize = 86 * fit.scaling;
    countText_ = engine.newText(&view(), options);
    countText_->setFillColor(1, 1, 1);
    countText_->x = fit.W / 2;
    countText_->y = 1550 * fit.scaling + (fit.screenRatio > 1.8 ? 60 * fit.scaling : 0.0);

    attachCountButton();
    attachStart();
}

void ChooserMenu::attachToggle(const TestCategory& category, bool onPicture) {
    DisplayObject* picture = find(onPicture ? category.toggleOn : category.toggleOff);
    if (picture == nullptr) {
        logError(layoutName, ": no toggle ", onPicture ? category.toggleOn : category.toggleOff);
        return;
    }
    // The callbacks hold a handle and not the raw pointer, so that a touch ending after the
    // picture is gone does nothing.
    const Handle<DisplayObject> handle = picture->shared();
    PressTouch::attach(app().engine, *picture,
                       {[handle] {
                            setScale(handle, pressedScale);
                            return true;
                        },
                        [this, handle, &category, onPicture] {
                            setScale(handle, 1);
                            // Releasing the on picture turns the category off, and releasing the
                            // off picture turns it on. The reference to category stays valid
                            // because the rows are static.
                            toggle(category, !onPicture);
                        },
                        [handle] { setScale(handle, 1); }});
}

void ChooserMenu::toggle(const TestCategory& category, bool turnOn) {
    DisplayObject* on = find(category.toggleOn);
    DisplayObject* off = find(category.toggleOff);
    // Checked before any change, so that the pictures, chosen_ and testFlags change together or
    // not at all.
    if (on == nullptr || off == nullptr) {
        return;
    }
    on->alpha = turnOn ? 1 : 0;
    off->alpha = turnOn ? 0 : 1;
    chosen_ += turnOn ? 1 : -1;
    app().globals.testFlags[category.category] = turnOn;
    placeStart();
}

// Slides start and its shadow home while a category is on, and below the edge otherwise.
void ChooserMenu::placeStart() {
    const double offset = chosen_ > 0 ? 0.0 : startStep_;
    // Quick toggles can come within the 200 ms of a move, and two transitions on the same y would
    // pull against each other. The targets are absolute, so a move that was cut short still ends
    // at the right place.
    scope().transitions().cancel(startMove_);
    scope().transitions().cancel(shadowMove_);
    startMove_ =
        scope().to(start_.tweenTarget(), {{"y", startHome_ + offset}}, {.time = startMoveMs});
    shadowMove_ = scope().to(startShadow_.tweenTarget(), {{"y", shadowHome_ + offset}},
                             {.time = startMoveMs});
}

void ChooserMenu::attachCountButton() {
    DisplayObject* button = find("mondaisuuBTN");
    if (button == nullptr) {
        logError(layoutName, ": no mondaisuuBTN");
        return;
    }
    DisplayObject* shadow = find("mondaisuuShadow");
    // The handles are copied into the callbacks. The shadow is optional: its empty handle is
    // skipped by setScale().
    const Handle<DisplayObject> handles[] = {button->shared(), shadow ? shadow->shared() : nullptr,
                                             countText_};
    auto scaleAll = [handles](double scale) {
        for (const auto& handle : handles) {
            setScale(handle, scale);
        }
    };
    PressTouch::attach(app().engine, *button,
                       {[scaleAll] {
                            scaleAll(pressedScale);
                            return true;
                        },
                        [this, scaleAll] {
                            scaleAll(1);
                            // An unset length counts as 0, which nextLength() turns into 6.
                            const int length =
                                nextLength(app().globals.numberOfQuestions.value_or(0));
                            app().globals.numberOfQuestions = length;
                            if (Text* text = countText_.get()) {
                                text->setText(std::to_string(length));
                            }
                        },
                        [scaleAll] { scaleAll(1); }});
}

void ChooserMenu::attachStart() {
    DisplayObject* start = start_.get();
    if (start == nullptr) {
        return;
    }
    // The scale start had before the press, for a cancelled touch.
    auto before = std::make_shared<double>(1.0);
    // Takes back the drop of a press and, if asked, the scale. The scale is kept behind a shared
    // pointer because the callbacks are separate copies: what the press writes must be what the
    // cancel reads. Since the move is relative, it may run once per accepted press.
    auto lift = [this, before](bool restore) {
        for (const auto& handle : {start_, startShadow_}) {
            if (DisplayObject* object = handle.get()) {
                object->y -= startDrop;
                if (restore) {
                    object->xScale = *before;
                    object->yScale = *before;
                }
            }
        }
    };
    const double scaling = app().globals.fit().scaling;
    PressTouch::attach(app().engine, *start,
                       {[this, before, scaling] {
                            // Not while start slides out after the last category went off.
                            if (chosen_ <= 0) {
                                return false;
                            }
                            *before = start_->xScale;
                            for (const auto& handle : {start_, startShadow_}) {
                                // Start and its shadow are outside the fitted layout, so their
                                // normal scale is the screen's scaling and not 1. With a scaling
                                // of 0.5 they are pressed to 0.4.
                                setScale(handle, pressedScale * scaling);
                                if (DisplayObject* object = handle.get()) {
                                    object->y += startDrop;
                                }
                            }
                            return true;
                        },
                        [this, lift, scaling] {
                            // The last category can be turned off while start is held, for
                            // instance by a second finger. Start is then put back as after a
                            // cancelled touch, and no test begins without a category.
                            if (chosen_ <= 0) {
                                lift(true);
                                return;
                            }
                            setScale(start_, scaling);
                            setScale(startShadow_, scaling);
                            leave(scene::teststarter, "fade", 800);
                        },
                        [lift] { lift(true); }});
}

}  // namespace maros

/*
 * Builds the mode menu from scratch each time it is about to appear and routes its buttons to
 * other scenes. build reads the users into users_, loads the layout, then adds the name and the
 * scrolls of the current slot. users_ stays in memory afterwards because onAdventure changes a
 * record in it and saves the whole store. Scene changes go through leaveFor.
 */
#include "shell/modemenucontroller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/ScreenLayout.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "shell/button.h"

namespace maros {

namespace {
constexpr const char* layoutName = "modemenu";
constexpr double nameFontSize = 98.0;
}  // namespace

ModeMenuController::ModeMenuController(App& app) : app_(app) {}

// The rebuild happens before the screen appears; hidden scenes are removed in the other phase.
void ModeMenuController::show(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        build();
    } else {
        app_.engine.scenes().removeHidden();
    }
}

void ModeMenuController::build() {
    Engine& engine = app_.engine;
    // The view outlives a single show, so the groups of the last build are removed first;
    // otherwise the new layout and name would be stacked on the old ones.
    if (Group* old = layout_.group().get()) {
        old->removeSelf();
    }
    if (Group* old = texts_.get()) {
        old->removeSelf();
    }
    // Cleared before the load below, so that an early return leaves empty members and not the
    // remains of the last build.
    layout_ = TiledLayout();
    texts_.reset();
    name_.reset();

    const auto stored = UserStore::load(app_.storage);
    if (!stored) {
        logError("users.json could not be read for the mode menu");
    }
    users_ = stored.value_or(UserStore::emptyStore());

    auto layout = loadScreenLayout(app_, layoutName, view());
    if (!layout) {
        return;
    }
    layout_ = std::move(*layout);
    const Globals& globals = app_.globals;
    const ScreenFit& fit = globals.fit();
    Group& group = *layout_.group();
    // On a tall screen the shift is 100 * 0.85 = 85 content units; at a ratio of 1.8 or less the
    // layout stays where it was loaded.
    if (fit.screenRatio > 1.8) {
        group.y += tallShift * fit.scaling;
    }

    button::setAction(layout_, "btn_back", [this] { leaveFor("loginmenu"); });
    for (const auto& world : WorldTable::rows()) {
        const std::string colour(world.scrollColour);
        // colour is captured by copy, since the string ends with this pass of the loop. The
        // diploma scene receives it as the "scroll" parameter.
        button::setAction(layout_, "scroll_" + colour, [this, colour] {
            PropertyMap params;
            params["scroll"] = colour;
            leaveFor("diplomastory", std::move(params));
        });
    }

    const UserStore::Json* found = UserStore::record(users_, globals.buttonPressed);
    // A named local, because user may refer to it until the end of build. It stands in when the
    // current slot has no record.
    const UserStore::Json empty = UserStore::emptyRecord();
    const UserStore::Json& user = found != nullptr ? *found : empty;

    texts_ = engine.newGroup(&view());
    TextOptions options;
    options.text = UserStore::name(user);
    options.font = std::string(Text::systemFontBold);
    options.fontSize = nameFontSize;
    options.align = TextAlign::Center;
    // The marker supplies the width and y of the name. Without it the width is 0 and y stays as
    // newText left it.
    const DisplayObject* marker = find("username");
    options.width = marker != nullptr ? marker->width() : 0.0;
    name_ = engine.newText(texts_.get(), options);
    if (Text* name = name_.get()) {
        name->name = "username_text";
        name->setFillColor(1, 1, 1);
        name->x = fit.W / 2;
        if (marker != nullptr) {
            name->y = marker->localToContent(0, 0).y;
        }
        globals.scaleME(*name);
    }

    // Alpha is only ever raised here: a scroll that is not conquered keeps the alpha it was loaded
    // with, which works because the layout is new on each build.
    for (const auto& world : WorldTable::rows()) {
        if (UserStore::isConquered(user, world.index)) {
            if (DisplayObject* scroll = find("scroll_" + std::string(world.scrollColour))) {
                scroll->alpha = 1.0;
            }
        }
    }

    button::setAction(layout_, "btn_stats", [this] { leaveFor("statistics"); });
    button::setAction(layout_, "btn_about", [this] { leaveFor("settings"); });
    button::setAction(layout_, "btn_learn", [this] { leaveFor("gakushuu"); });
    button::setAction(layout_, "btn_test", [this] { leaveFor("choosermenu"); });
    button::setAction(layout_, "btn_adventure", [this] { onAdventure(); });
}

DisplayObject* ModeMenuController::find(const std::string& name) const {
    return layout_.findObject(name);
}

// Sends a user whose "intro" field is 0 to the opening story and others to the map. leaveFor tests
// isChanging too, but the test must also come first here, or the intro could be marked as started
// by a tap that opens nothing.
void ModeMenuController::onAdventure() {
    if (app_.engine.scenes().isChanging()) {
        return;
    }
    // Points into users_, so the write below changes the store that is then saved. With no record
    // for the slot the map opens.
    UserStore::Json* user = UserStore::record(users_, app_.globals.buttonPressed);
    if (user != nullptr && UserStore::intField(*user, "intro") == 0) {
        (*user)["intro"] = 1;
        // A failed save is logged and the story opens all the same.
        if (auto saved = UserStore::save(app_.storage, users_); !saved) {
            logError("users.json not saved with the opening story started: ", saved.message);
        }
        leaveFor("introstory");
        return;
    }
    leaveFor("mapscreen");
}

void ModeMenuController::leaveFor(const char* scene, PropertyMap params) {
    if (app_.engine.scenes().isChanging()) {
        return;
    }
    app_.engine.scenes().gotoScene(scene, "fade", 300.0, std::move(params));
}

}  // namespace maros

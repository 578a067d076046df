/*
 * Rebuilds the current user's menu on each show. build drops the previous objects, loads the
 * layout, fits the board and binds the buttons, then reads the user's record to set the name and
 * light the scrolls. As no user data is kept in between, changes made to the store by other
 * screens appear on return. The buttons leave straight for their scenes, except adventure, where
 * onAdventure chooses between the opening story and the map by the record's intro field.
 */
#include "shell/modemenucontroller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenMetrics.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "shell/button.h"

namespace maros {

namespace {
constexpr const char* layoutName = "modemenu";
constexpr double nameFontSize = 98.0;
}  // namespace

ModeMenuController::ModeMenuController(App& app) : Screen(app, Discard::WhenShown) {}

void ModeMenuController::willShow(const SceneEvent&) {
    build();
}

void ModeMenuController::build() {
    Engine& engine = app().engine;
    dropLayout();
    // The text group is a child of the view, not of the layout, so it is removed by itself;
    // otherwise names would pile up from show to show.
    if (Group* old = texts_.get()) {
        old->removeSelf();
    }
    // Emptied before the load, so that a layout that fails to load leaves no handle to the old
    // objects.
    texts_.reset();
    name_.reset();

    if (!loadLayout(layoutName)) {
        return;
    }
    const Globals& globals = app().globals;
    const ScreenFit& fit = globals.fit();
    Group& group = *layout().group();
    // Added to the layout's own y, which works because each build loads the layout afresh; on a
    // kept layout the shifts would add up. At a factor of 0.85 the shift is 85 units.
    if (tall()) {
        group.y += tallShift * fit.scaling;
    }
    fitBoard(group);

    onButton("btn_back", [this] { leave(scene::loginmenu); });
    for (const auto& world : WorldTable::rows()) {
        const std::string colour(world.scrollColour);
        // The colour is captured as a copy, since the tap comes long after this loop has ended. It
        // tells the diploma screen which world was chosen.
        onButton("scroll_" + colour, [this, colour] {
            PropertyMap params;
            params["scroll"] = colour;
            leave(scene::diplomastory, "fade", 300.0, std::move(params));
        });
    }

    const UserStore::Json* found = UserStore::record(app().users.table(), globals.buttonPressed);
    const UserStore::Json empty = UserStore::emptyRecord();
    const UserStore::Json& user = found != nullptr ? *found : empty;

    texts_ = engine.newGroup(&view());
    TextOptions options;
    options.text = UserStore::name(user);
    options.font = std::string(Text::systemFontBold);
    options.fontSize = nameFontSize;
    options.align = TextAlign::Center;
    const DisplayObject* marker = find("username");
    options.width = marker != nullptr ? marker->width() : 0.0;
    // One line: a name wider than its box (a hand-edited file) is set smaller.
    const double wide = engine.texts().measure(options.font, options.fontSize, options.text);
    // For a box of 600 and a name 800 wide, 98 becomes 98 * 0.98 * 600 / 800, about 72; the 0.98
    // leaves a little room to spare. Without a marker the width is 0 and the size stays. The
    // second test also rules out a division by zero.
    if (options.width > 0 && wide > options.width) {
        options.fontSize *= 0.98 * options.width / wide;
    }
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

    for (const auto& world : WorldTable::rows()) {
        if (UserStore::isConquered(user, world.index)) {
            // A world not yet conquered keeps the alpha the layout gives its scroll.
            if (DisplayObject* scroll = find("scroll_" + std::string(world.scrollColour))) {
                scroll->alpha = 1.0;
            }
        }
    }

    onButton("btn_stats", [this] { leave(scene::statistics); });
    onButton("btn_about", [this] { leave(scene::settings); });
    onButton("btn_learn", [this] { leave(scene::gakushuu); });
    onButton("btn_test", [this] { leave(scene::choosermenu); });
    onButton("btn_adventure", [this] { onAdventure(); });
}

void ModeMenuController::fitBoard(Group& layoutGroup) {
    // The user board is nearly as wide as the tablet's view; on the narrower phones it is set
    // smaller about its centre so that its frame stays whole on screen. The name and scrolls
    // lie well inside it and keep their places.
    DisplayObject* layer = layoutGroup.findByName("board");
    // The cast gives null for a missing object as well as for one that is no group, so one test
    // covers both.
    auto* board = dynamic_cast<Group*>(layer);
    if (board == nullptr || board->numChildren() == 0) {
        return;
    }
    const ScreenMetrics& metrics = app().engine.metrics();
    const double left = metrics.screenOriginX + boardMargin;
    const double right = metrics.screenOriginX + metrics.visibleWidth - boardMargin;
    for (std::size_t i = 0; i < board->numChildren(); ++i) {
        DisplayObject& picture = *board->child(i);
        // Content bounds already include the layout's position and scale, so they compare directly
        // with the screen's edges.
        const Bounds bounds = picture.contentBounds();
        const double width = bounds.xMax - bounds.xMin;
        if (width <= 0.0 || (bounds.xMin >= left && bounds.xMax <= right)) {
            continue;
        }
        // With edges at 8 and 1555, a picture 1600 wide gets 1547 / 1600, about 0.97. Both scales
        // take the same factor to keep its proportions.
        const double factor = (right - left) / width;
        picture.xScale *= factor;
        picture.yScale *= factor;
    }
}

void ModeMenuController::onAdventure() {
    // Not const, as the record is changed in place: the intro mark set below goes into the very
    // table that save writes.
    UserStore::Json* user = UserStore::record(app().users.table(), app().globals.buttonPressed);
    // Without a record there is nothing to mark, so the map opens as it does for a user whose
    // intro is already set.
    if (user == nullptr || UserStore::intField(*user, "intro") != 0) {
        leave(scene::mapscreen);
        return;
    }
    // Marked only once the opening story is on its way: a refused change leaves it unseen.
    if (leave(scene::introstory)) {
        (*user)["intro"] = 1;
        app().users.save();
    }
}

}  // namespace maros

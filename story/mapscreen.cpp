/*
 * Builds the world map anew for each showing and leads from a touched world to its stage map.
 * willShow clears what an earlier visit made, then build() loads the layout, plants the flags,
 * starts the decorations and gives each region its listener. A touch runs through onWorldTouch to
 * chooseWorld, which closes tapGuard_ and leaves after a delay. showWorld fills conquered_, which
 * later decides whether the chosen flag appears. The decorations restart themselves from their own
 * completion callbacks, so they go on until the scope is cancelled or their objects are gone.
 */
#include "story/mapscreen.h"

#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/TouchEvent.h"
#include "engine/timer/OwnerScope.h"
#include "engine/tween/Easing.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "shell/SceneNames.h"
#include "story/MapClouds.h"
#include "story/MapPieces.h"

namespace maros {

namespace {

constexpr const char* layoutName = "maps";
// Only the transitions of the decorations carry it; nothing cancels by it.
constexpr const char* decorationTag = "waves";
constexpr double cloudAlpha = 0.5;
constexpr double chooseDelayMs = 700.0;
constexpr int finalFireworks = 51;

constexpr double bobUnits = 10.0;
constexpr double swellScale = 1.1;
constexpr double swellHoldMs = 200.0;
constexpr int legMinMs = 1000;
constexpr int legMaxMs = 2000;

// One object of the floating layer: down by 10 and back, each leg a new random time.
void bob(OwnerScope& scope, Random& random, const Handle<DisplayObject>& object, bool down) {
    // A dead object ends its own chain here, as no further leg is started.
    DisplayObject* live = object.get();
    if (live == nullptr) {
        return;
    }
    TweenOptions options;
    options.time = random.range(legMinMs, legMaxMs);
    options.easing = easing::inOutQuad;
    options.tag = decorationTag;
    // The callback holds scope and random by reference, so both must outlive the transition; the
    // handle is copied and may go dead meanwhile.
    options.onComplete = [&scope, &random, object, down] { bob(scope, random, object, !down); };
    // The goal is relative to where the object stands now, so the legs must alternate: from y 300
    // they go to 310, 300, 310. Two legs the same way would shift the object for good.
    scope.to(object.tweenTarget(), {{"y", live->y + (down ? bobUnits : -bobUnits)}},
             std::move(options));
}

// One object of the wave layer: its width swells to 1.1, holds 200 ms, and goes back to 1.
void swell(OwnerScope& scope, Random& random, const Handle<DisplayObject>& object) {
    if (!object.alive()) {
        return;
    }
    TweenOptions out;
    out.time = random.range(legMinMs, legMaxMs);
    out.easing = easing::inOutQuad;
    out.tag = decorationTag;
    out.onComplete = [&scope, &random, object] {
        TweenOptions back;
        // The hold at full width is the delay of the way back, so no separate timer is needed.
        // Both goals are absolute, so repeated swells cannot add up.
        back.delay = swellHoldMs;
        back.time = random.range(legMinMs, legMaxMs);
        back.easing = easing::inOutQuad;
        back.tag = decorationTag;
        back.onComplete = [&scope, &random, object] { swell(scope, random, object); };
        scope.to(object.tweenTarget(), {{"xScale", 1.0}}, std::move(back));
    };
    scope.to(object.tweenTarget(), {{"xScale", swellScale}}, std::move(out));
}

// Every object of the layer that holds `name`.
std::vector<Handle<DisplayObject>> layerOf(const TiledLayout& layout, const char* name) {
    std::vector<Handle<DisplayObject>> objects;
    // The layer is reached through one known member: its "group" field holds the handle of the
    // group it lies in. Renaming that member in the layout therefore stops the whole layer's
    // decoration, with an error in the log.
    const DisplayObject* member = layout.findObject(name);
    const Handle<Group>* layer = member ? member->fieldAs<Handle<Group>>("group") : nullptr;
    Group* group = layer ? layer->get() : nullptr;
    if (group == nullptr) {
        logError(layout.sourceName(), ": no layer holds ", name);
        return objects;
    }
    for (const auto& child : group->children()) {
        objects.emplace_back(child);
    }
    return objects;
}

}  // namespace

MapScreen::MapScreen(App& app) : Screen(app, Discard::WhenShown) {}

MapScreen::~MapScreen() {
    removeCharacters();
}

void MapScreen::willShow(const SceneEvent&) {
    teardown();
    build();
    MapPieces::startOverworldMusic(app());
}

// Runs before every build, the first one included, when there is nothing to remove yet. The flags
// go first because removeCharacters works through the pointers that are reset further down.
// Reopening tapGuard_ is what makes the worlds answer again after a visit that ended in a choice.
void MapScreen::teardown() {
    removeCharacters();
    dropLayout();
    scope().cancelAll();
    chosenFlag_.reset();
    flags_.reset();
    plantedFlags_ = {};
    conquered_ = {};
    tapGuard_ = false;
}

void MapScreen::build() {
    // Made before the layout can fail, because didShow uses fireworks_ without a null check.
    fireworks_ = std::make_unique<Fireworks>(app(), scope(), viewHandle());
    if (!loadLayout(layoutName, false)) {
        return;
    }
    const ScreenFit& fit = app().globals.fit();
    const UserStore::Json* found =
        UserStore::record(app().users.table(), app().globals.buttonPressed);
    // A user without a record is drawn from the empty one. The reference is needed only while
    // build() runs, so a local record is enough; no listener may keep it.
    const UserStore::Json empty = UserStore::emptyRecord();
    const UserStore::Json& user = found != nullptr ? *found : empty;

    // The first world's castle stands for the whole layer: all flags go into the group found
    // through it.
    flags_ = MapPieces::flagLayer(find(WorldTable::rows()[0].worldMapFlag), viewHandle());
    // Made ahead of need and kept invisible; chooseWorld moves it to the touched world and shows
    // it.
    chosenFlag_ = MapPieces::makeFlag(app(), flags_, MapPieces::Flag::Chosen, {fit.W / 2, -fit.H},
                                      "chosenflag");
    if (chosenFlag_) {
        chosenFlag_->alpha = 0.0;
    }
    for (const WorldRow& world : WorldTable::rows()) {
        showWorld(world, user);
    }
    startDecorations();
    if (tall()) {
        MapPieces::lowerBack(layout(), scaling());
    }
    onButton("back", [this] { onBack(); });
    for (const WorldRow& world : WorldTable::rows()) {
        DisplayObject* region = find(world.worldMapRegion);
        if (region == nullptr) {
            logError(layoutName, ": no region ", world.worldMapRegion);
            continue;
        }
        // The regions are invisible: they take touches all the same.
        region->isHitTestable = true;
        // The row is captured by reference, so the table's rows must outlive the region. The
        // listener returns true even while tapGuard_ is closed, so an ignored touch still counts
        // as handled.
        region->setTouchListener([this, &world](const TouchEvent& event) {
            onWorldTouch(world, event);
            return true;
        });
    }
}

// Stars are hidden first and come back only for a conquered world, which means at least one star
// in its last stage. A world with stars in earlier stages but none in the last shows neither flag
// nor stars. For a conquered one, the sum over all its stages decides how many country stars
// appear.
void MapScreen::showWorld(const WorldRow& world, const UserStore::Json& user) {
    for (int n = 1; n <= 3; ++n) {
        setShown(WorldTable::worldMapStar(world, n), false);
    }
    int sum = 0;
    for (int stage = 1; stage <= UserStore::stageCount; ++stage) {
        sum += MapPieces::storedStars(user, world.index, stage);
    }
    const bool conquered = MapPieces::storedStars(user, world.index, UserStore::stageCount) > 0;
    // World indices start at 1 and the arrays at 0, so world 6 uses entry 5.
    conquered_[world.index - 1] = conquered;
    if (!conquered) {
        return;
    }
    // Without a marker the entry in plantedFlags_ stays null, which is why willHide tests each
    // flag.
    if (const DisplayObject* marker = find(world.worldMapFlag)) {
        plantedFlags_[world.index - 1] =
            MapPieces::makeFlag(app(), flags_, MapPieces::Flag::Planted, flagPlace(*marker),
                                "plantedflag_" + std::string(world.categoryKey));
    }
    for (int n = 1; n <= UserStore::countryStars(sum); ++n) {
        setShown(WorldTable::worldMapStar(world, n), true);
    }
}

Point MapScreen::flagPlace(const DisplayObject& marker) const {
    // Marker and flag may have different parents, so the place is converted into the flags' group,
    // or into the view when that group is gone.
    const Group* group = flags_.get();
    return MapPieces::placeIn(marker, group != nullptr ? *group : view());
}

void MapScreen::startDecorations() {
    Random& random = app().engine.random();
    for (const auto& object : layerOf(layout(), "keigokuni")) {
        bob(scope(), random, object, true);
    }
    for (const auto& object : layerOf(layout(), "wave")) {
        swell(scope(), random, object);
    }
    MapClouds::start(scope(), random, layout(), cloudAlpha, decorationTag);
}

void MapScreen::didShow(const SceneEvent& event) {
    // The parameter must be present and not 0; a victory of 0 starts nothing.
    auto victory = event.params.find("victory");
    if (victory != event.params.end() && propertyNumber(victory->second) != 0.0) {
        fireworks_->start(finalFireworks);
    }
}

void MapScreen::onWorldTouch(const WorldRow& world, const TouchEvent& event) {
    // Tested before the phase, so after a choice the castles no longer pop either.
    if (tapGuard_) {
        return;
    }
    if (event.phase == TouchPhase::Began) {
        if (DisplayObject* marker = find(world.worldMapFlag)) {
            app().globals.enlarge(marker->shared());
        }
    } else if (event.phase == TouchPhase::Ended) {
        // The end of a touch is enough to choose; whether it began on the same world is not
        // checked.
        chooseWorld(world);
    }
}

void MapScreen::chooseWorld(const WorldRow& world) {
    // Closed before anything else and reopened only by teardown(), so one visit can schedule only
    // one departure.
    tapGuard_ = true;
    app().audio.play(app().audiosfx.selectsound);
    // A conquered world already has its planted flag, so the chosen one stays hidden there.
    if (!conquered_[world.index - 1] && chosenFlag_) {
        if (const DisplayObject* marker = find(world.worldMapFlag)) {
            const Point at = flagPlace(*marker);
            chosenFlag_->x = at.x;
            chosenFlag_->y = at.y;
        }
        MapPieces::thrust(*chosenFlag_);
        chosenFlag_->alpha = 1.0;
    }
    // The key is copied so that the delayed step owns its text.
    const std::string key(world.categoryKey);
    after(chooseDelayMs, [this, key] {
        PropertyMap params;
        params["map"] = key;
        leave(scene::countrychooser, "fade", 300.0, std::move(params));
    });
}

void MapScreen::onBack() {
    // A second press, or a press while the chosen world's map is on its way, changes nothing.
    if (!canLeave()) {
        return;
    }
    app().globals.alreadyplaying = false;
    app().audio.stopAll();
    leave(scene::modemenucontroller);
}

// Only stops the movement; the flags stay on the map while the screen fades and are removed later
// by onDestroy, teardown or the destructor.
void MapScreen::willHide(const SceneEvent&) {
    if (chosenFlag_) {
        chosenFlag_->stopAnimation();
    }
    for (const auto& flag : plantedFlags_) {
        if (flag) {
            flag->stopAnimation();
        }
    }
    if (fireworks_) {
        fireworks_->stop();
    }
}

void MapScreen::onDestroy(const SceneEvent&) {
    removeCharacters();
}

// Reached from teardown, onDestroy and the destructor, so it can run more than once and also
// before the first build, with chosenFlag_ and fireworks_ still null.
void MapScreen::removeCharacters() {
    MapPieces::removeCharacters(chosenFlag_.get(), plantedFlags_, fireworks_.get());
}

}  // namespace maros

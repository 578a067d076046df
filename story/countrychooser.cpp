/*
 * Builds one world's stage map from the player's stored stars, plays the return sequence after a
 * battle, and turns a stage touch into the next battle. Before each showing, teardown clears the
 * last visit and build derives num_, flags and paths from stars_; didShow then animates what
 * hideForReturn has hidden. Visits are linked through the app's globals: chooseStage writes the
 * stage and newChallenge, and returningStage finds that stage again. Methods count stages from 1,
 * the arrays from 0.
 */
#include "story/countrychooser.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/TouchEvent.h"
#include "engine/display/TouchRouter.h"
#include "engine/timer/OwnerScope.h"
#include "engine/tween/Transitions.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "shell/circle.h"
#include "shell/generalsettings.h"
#include "story/MapClouds.h"
#include "story/MapPieces.h"

namespace maros {

namespace {

// Only the clouds' transitions carry it; nothing cancels by it.
constexpr const char* cloudTag = "waves";
constexpr double cloudAlpha = 0.5;
constexpr double battleDelayMs = 1000.0;
constexpr double pathFadeMs = 1800.0;
constexpr double starStepMs = 300.0;
constexpr double starPopMs = 200.0;
constexpr double starPopScale = 2.0;
// Three stars start at 300, 600 and 900 and the last settles at 1100, just before this flag;
// longer star times would overlap it.
constexpr double plantMs = 1200.0;
constexpr double finalVictoryMs = plantMs + 2600.0;
constexpr int conquestFireworks = 11;
constexpr int musicChannel = 1;
constexpr int worldCount = 6;

std::string paramText(const PropertyMap& params, std::string_view key) {
    auto it = params.find(key);
    if (it == params.end()) {
        return {};
    }
    const std::string* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string();
}

// A missing key reads as 0, so without `worldsWon` the final victory can't start.
double paramNumber(const PropertyMap& params, std::string_view key) {
    auto it = params.find(key);
    return it == params.end() ? 0.0 : propertyNumber(it->second);
}

}  // namespace

CountryChooser::CountryChooser(App& app) : Screen(app, Discard::WhenShown) {}

CountryChooser::~CountryChooser() {
    removeCharacters();
}

// The range test guards the index: stage 0 or 7 gives false instead of a read outside the array.
bool CountryChooser::isOpen(int stage) const {
    return stage >= 1 && stage <= stageCount && listening_[stage - 1];
}

const OsselHelper* CountryChooser::plantedFlag(int stage) const {
    return stage >= 1 && stage <= stageCount ? plantedFlags_[stage - 1].get() : nullptr;
}

// Clearing first matters when the same object is shown again: a listening_ entry left true would
// keep openStage from giving the new stage object its listener.
void CountryChooser::willShow(const SceneEvent& event) {
    teardown();
    build(event);
    // Started as the screen shows rather than when it is made: the battle and the diploma
    // story stop every channel as they hide, which comes after this screen is made.
    if (ambience_) {
        ambienceChannel_ = app().audio.play(ambience_, {0, -1});
    }
}

// removeCharacters needs the flags and fireworks, and stopAmbience needs the path in ambience_, so
// both run before those members are reset.
void CountryChooser::teardown() {
    removeCharacters();
    stopAmbience();
    dropLayout();
    scope().cancelAll();
    row_ = nullptr;
    world_ = 0;
    stars_ = {};
    num_ = 1;
    worldsWon_ = 0;
    stages_ = {};
    markers_ = {};
    paths_ = {};
    starObjects_ = {};
    listening_ = {};
    circle_.reset();
    orX_ = 0.0;
    chosenFlag_.reset();
    flags_.reset();
    plantedFlags_ = {};
    fireworks_.reset();
    leavingForMap_ = false;
    backLock_ = false;
    tapGuard_ = false;
    heldTouch_.reset();
    heldStage_ = 0;
    ambience_.reset();
}

// An unknown category key leaves row_ null, which didShow answers by going to the world map. A
// failed layout load ends the build before any map object is looked up.
void CountryChooser::build(const SceneEvent& event) {
    const std::string key = paramText(event.params, "map");
    row_ = WorldTable::byCategory(key);
    if (row_ == nullptr) {
        logError("countrychooser: no world has the category key '", key, "'");
        return;
    }
    world_ = row_->index;
    worldsWon_ = static_cast<int>(paramNumber(event.params, "worldsWon"));
    fireworks_ = std::make_unique<Fireworks>(app(), scope(), viewHandle());
    ambience_ = app().audio.load("SFX/music/" + std::string(generalsettings::mapAmbient(key)));

    if (!loadLayout(WorldTable::stageMapLayout(*row_), false)) {
        return;
    }
    TiledLayout built = layout();
    built.extend("circle", circle::extension(app().engine, &scope()));
    if (tall()) {
        MapPieces::lowerBack(layout(), scaling());
    }
    onButton("back", [this] { onBack(); });
    findObjects();

    flags_ = MapPieces::flagLayer(markers_[0].get(), viewHandle());
    if (DisplayObject* first = markers_[0].get()) {
        chosenFlag_ = MapPieces::makeFlag(app(), flags_, MapPieces::Flag::Chosen, flagPlace(*first),
                                          "chosenflag");
    }
    if (chosenFlag_) {
        chosenFlag_->alpha = 0.0;
    }

    // A player without a record gets the empty one, so the map is still built.
    const UserStore::Json* found =
        UserStore::record(app().users.table(), app().globals.buttonPressed);
    const UserStore::Json empty = UserStore::emptyRecord();
    const UserStore::Json& user = found != nullptr ? *found : empty;
    for (int stage = 1; stage <= stageCount; ++stage) {
        stars_[stage - 1] = MapPieces::storedStars(user, world_, stage);
    }

    // Order matters: openStages works out num_, plantFlags plants up to it, and hideForReturn then
    // hides some of what these two have shown.
    openStages();
    plantFlags();
    MapClouds::start(scope(), app().engine.random(), layout(), cloudAlpha, cloudTag);
    hideForReturn();
}

// The names are the same for every world, `w1` included. Paths and stars start invisible;
// openStages shows those the stored stars call for.
void CountryChooser::findObjects() {
    // A missing object is logged and its part of the map left out; every use checks.
    auto take = [this](const std::string& name) {
        DisplayObject* object = find(name);
        if (object == nullptr) {
            logError(layout().sourceName(), ": no object ", name);
            return Handle<DisplayObject>();
        }
        return Handle<DisplayObject>(object->shared());
    };
    for (int n = 1; n <= stageCount; ++n) {
        stages_[n - 1] = take("w1stage" + std::to_string(n));
        markers_[n - 1] = take("flags" + std::to_string(n));
        for (int k = 1; k <= 3; ++k) {
            // Three entries per stage in one flat array: star 2 of stage 3 is at 3 * 2 + 2 - 1 =
            // 7, as in star().
            starObjects_[3 * (n - 1) + k - 1] =
                take("star" + std::to_string(k) + "w1p" + std::to_string(n));
        }
    }
    for (int n = 1; n < stageCount; ++n) {
        paths_[n - 1] = take("path" + std::to_string(n));
    }
    circle_ = take("circle");
    for (const auto& path : paths_) {
        if (DisplayObject* object = path.get()) {
            object->alpha = 0.0;
        }
    }
    for (const auto& object : starObjects_) {
        if (DisplayObject* star = object.get()) {
            star->alpha = 0.0;
        }
    }
}

Point CountryChooser::flagPlace(const DisplayObject& marker) const {
    const Group* group = flags_.get();
    return MapPieces::placeIn(marker, group != nullptr ? *group : view());
}

DisplayObject* CountryChooser::star(int stage, int k) const {
    return starObjects_[3 * (stage - 1) + k - 1].get();
}

// The limit of 3 keeps to the stage's own entries: a fourth star of stage 1 would be index 3, the
// first star of stage 2. Stars above `count` keep their look.
void CountryChooser::setStars(int stage, int count, double alpha, double scale) {
    for (int k = 1; k <= count && k <= 3; ++k) {
        if (DisplayObject* object = star(stage, k)) {
            object->alpha = alpha;
            object->xScale = scale;
            object->yScale = scale;
        }
    }
}

// Moves the circle and chosen flag to this stage, then makes it and the stages before it
// touchable. openStages calls it with rising numbers, so the last call decides where both stand.
// Without a marker nothing is opened.
void CountryChooser::openStage(int stage) {
    const DisplayObject* marker = markers_[stage - 1].get();
    if (marker == nullptr) {
        return;
    }
    if (DisplayObject* circle = circle_.get(); circle != nullptr && circle->parent() != nullptr) {
        const Point at = MapPieces::placeIn(*marker, *circle->parent());
        circle->x = at.x;
        circle->y = at.y;
        // plantFlags may park the circle by changing x alone, so this value is enough for
        // playReturn to bring it back.
        orX_ = at.x;
    }
    if (chosenFlag_) {
        const Point at = flagPlace(*marker);
        chosenFlag_->x = at.x;
        chosenFlag_->y = at.y;
    }
    for (int n = 1; n <= stage; ++n) {
        DisplayObject* object = stages_[n - 1].get();
        if (listening_[n - 1] || object == nullptr) {
            continue;
        }
        listening_[n - 1] = true;
        // The stage objects are invisible: they take touches all the same.
        object->isHitTestable = true;
        object->setTouchListener(
            [this, n](const TouchEvent& event) { return onStageTouch(n, event); });
    }
}

// Stars 3, 2, 0, 0, 0, 0 open stages 2 and 3, show paths 1 and 2 and leave num_ at 3. Stars 0, 0,
// 1, 0, 0, 0 open stage 1, then stages 2 to 4 in one call, and num_ is 4.
void CountryChooser::openStages() {
    num_ = 1;
    if (stars_[0] == 0) {
        openStage(1);
    }
    // Each stage is tested by itself: stars on stage n open stage n + 1 whatever came before.
    for (int n = 1; n < stageCount; ++n) {
        if (stars_[n - 1] > 0) {
            openStage(n + 1);
            num_ = n + 1;
            setStars(n, stars_[n - 1], 1.0);
            if (DisplayObject* path = paths_[n - 1].get()) {
                path->alpha = 1.0;
            }
        }
    }
    if (stars_[stageCount - 1] > 0) {
        num_ = noNextStage;
        setStars(stageCount, stars_[stageCount - 1], 1.0);
    }
}

// Plants a flag on the stages below num_ that have a marker: none for num_ 1, up to six for 7.
void CountryChooser::plantFlags() {
    for (int n = 1; n < num_; ++n) {
        if (const DisplayObject* marker = markers_[n - 1].get()) {
            plantedFlags_[n - 1] =
                MapPieces::makeFlag(app(), flags_, MapPieces::Flag::Planted, flagPlace(*marker),
                                    "plantedflag" + std::to_string(n));
        }
    }
    const double parked = -2.0 * app().globals.fit().H;
    if (app().globals.newChallenge && returningStage() != 0) {
        // The path to the new next stage fades in with the return sequence.
        if (num_ >= 2 && num_ <= stageCount) {
            // The path to stage 3 is path 2, at index 1, hence num_ - 2. For num_ 7 that would be
            // index 5, past the end, so the range is tested first.
            if (DisplayObject* path = paths_[num_ - 2].get()) {
                path->alpha = 0.0;
            }
        }
        if (DisplayObject* circle = circle_.get()) {
            circle->x = parked;
        }
    }
    if (num_ == noNextStage) {
        if (DisplayObject* circle = circle_.get()) {
            circle->x = parked;
        }
    }
}

// Besides 0 it returns only 1 to 6, so after a test for 0 the result minus 1 is a valid index.
int CountryChooser::returningStage() const {
    const auto& played = app().globals.world;
    if (!played || played->world != world_ || played->scene < 1 || played->scene > stageCount) {
        return 0;
    }
    return played->scene;
}

// Runs before the screen shows, so the finished state isn't seen ahead of its animation. A better
// score hides only the stars, since that sequence plants no flag.
void CountryChooser::hideForReturn() {
    const int stage = returningStage();
    if (stage == 0) {
        return;
    }
    const Globals& globals = app().globals;
    if (globals.newChallenge) {
        if (const auto& flag = plantedFlags_[stage - 1]) {
            flag->alpha = 0.0;
        }
        setStars(stage, stars_[stage - 1], 0.0);
    } else if (globals.newRecord.value_or(false)) {
        setStars(stage, stars_[stage - 1], 0.0);
    }
}

void CountryChooser::didShow(const SceneEvent& event) {
    if (row_ == nullptr) {
        leave(scene::mapscreen);
        return;
    }
    const int stage = returningStage();
    const Globals& globals = app().globals;
    if (stage != 0 && globals.newChallenge) {
        playReturn(stage);
    } else if (stage != 0 && globals.newRecord.value_or(false)) {
        popStars(stage);
    }
    musicRule(event);
}

// All times count from this call. With num_ at 7 no stage follows, so the path and circle steps
// are left out and the circle stays parked.
void CountryChooser::playReturn(int stage) {
    if (num_ < noNextStage) {
        if (num_ >= 2) {
            if (DisplayObject* path = paths_[num_ - 2].get()) {
                path->alpha = 0.0;
                TweenOptions fade;
                fade.time = pathFadeMs;
                scope().to(paths_[num_ - 2].tweenTarget(), {{"alpha", 1.0}}, std::move(fade));
            }
        }
        after(pathFadeMs, [this] {
            if (DisplayObject* circle = circle_.get()) {
                circle->x = orX_;
            }
        });
    }
    popStars(stage);
    after(plantMs, [this, stage] {
        if (const auto& flag = plantedFlags_[stage - 1]) {
            MapPieces::thrust(*flag);
            flag->alpha = 1.0;
        }
        if (stage == stageCount) {
            conquest();
        }
    });
    if (stage == stageCount && worldsWon_ == worldCount) {
        // Locked from the start: a back or a stage touch before the flag is planted would
        // leave for good without the final victory.
        backLock_ = true;
        after(finalVictoryMs, [this] {
            // Must be set before leave, as willHide reads it to clear newChallenge and newRecord.
            leavingForMap_ = true;
            app().globals.newChallenge = false;
            PropertyMap params;
            params["victory"] = true;
            leave(scene::mapscreen, "fade", 300.0, std::move(params));
        });
    }
}

// Stars start invisible at twice their size. Each shrinks to normal in 200 ms, 100 ms before the
// next one appears.
void CountryChooser::popStars(int stage) {
    const int count = stars_[stage - 1];
    setStars(stage, count, 0.0, starPopScale);
    for (int k = 1; k <= count; ++k) {
        after(starStepMs * k, [this, stage, k] {
            DisplayObject* object = star(stage, k);
            if (object != nullptr) {
                object->alpha = 1.0;
                TweenOptions pop;
                pop.time = starPopMs;
                scope().to(object->shared(), {{"xScale", 1.0}, {"yScale", 1.0}}, std::move(pop));
            }
            app().audio.play(app().audiosfx.starsnd);
        });
    }
}

void CountryChooser::conquest() {
    // The fanfare plays whatever the music setting; it may loop on after this screen is gone.
    Audio& audio = app().audio;
    audio.stop(musicChannel);
    conquestMusic_ = audio.load(generalsettings::victoryMusic);
    audio.play(conquestMusic_, {musicChannel, -1});
    if (fireworks_) {
        fireworks_->start(conquestFireworks);
    }
}

// A won stage 6 starts no music here, which leaves the sound to conquest.
void CountryChooser::musicRule(const SceneEvent& event) {
    const auto& played = app().globals.world;
    if (!played) {
        return;
    }
    const bool lost = paramNumber(event.params, "lost") != 0.0;
    if (played->scene < stageCount || (lost && played->scene == stageCount)) {
        MapPieces::startOverworldMusic(app());
    }
}

// Reports every touch as handled, even an ignored one. One finger at a time can hold a stage;
// others that begin meanwhile are passed over.
bool CountryChooser::onStageTouch(int stage, const TouchEvent& event) {
    TouchRouter& router = app().engine.touch();
    switch (event.phase) {
        case TouchPhase::Began:
            if (tapGuard_ || backLock_ || heldTouch_) {
                break;
            }
            // The stage where a touch begins is the one it acts on: the touch keeps to it.
            heldTouch_ = event.id;
            heldStage_ = stage;
            router.setFocus(event.target, event.id);
            if (const auto& marker = markers_[stage - 1]) {
                app().globals.enlarge(marker);
            }
            break;
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            // A touch refused at its start must not release the held one or choose its stage.
            if (heldTouch_ != event.id) {
                break;
            }
            heldTouch_.reset();
            router.setFocus(nullptr, event.id);
            // The guards are tested again because a lock may have come since the touch began. A
            // cancelled touch is released without choosing.
            if (event.phase == TouchPhase::Ended && endsOnAStage(event) && !tapGuard_ &&
                !backLock_ && canLeave()) {
                chooseStage(heldStage_);
            }
            break;
        }
    }
    return true;
}

// Tells only that some stage was hit, open or not; the caller uses heldStage_. A touch from stage
// 2 to stage 3 chooses stage 2.
bool CountryChooser::endsOnAStage(const TouchEvent& event) const {
    for (const auto& stage : stages_) {
        if (const DisplayObject* object = stage.get();
            object != nullptr && object->hitTest(event.x, event.y)) {
            return true;
        }
    }
    return false;
}

// Sound is stopped before the select sound plays, which would otherwise be cut off too. tapGuard_
// keeps out a second choice during the delay.
void CountryChooser::chooseStage(int stage) {
    tapGuard_ = true;
    Globals& globals = app().globals;
    Audio& audio = app().audio;
    audio.stopAll();
    // stopAll has already ended this channel, so stopAmbience must find nothing to stop when the
    // screen hides.
    ambienceChannel_ = 0;
    globals.alreadyplaying = false;
    audio.play(app().audiosfx.selectsound);
    // No stars means a first attempt: newChallenge is what lets didShow play the full return
    // sequence afterwards.
    if (stars_[stage - 1] < 1) {
        if (chosenFlag_) {
            MapPieces::thrust(*chosenFlag_);
            chosenFlag_->alpha = 1.0;
        }
        globals.newChallenge = true;
    } else {
        globals.newChallenge = false;
    }
    after(battleDelayMs, [this, stage] {
        app().globals.world = WorldScene{world_, stage};
        PropertyMap params;
        params["map"] = std::string(row_->categoryKey);
        // If the scene change is refused the player stays here, and without this release no stage
        // could be chosen again.
        if (!leave(scene::testsscreen, "fade", 300.0, std::move(params))) {
            logError("countrychooser: the battle could not be opened");
            tapGuard_ = false;
        }
    });
}

void CountryChooser::onBack() {
    if (backLock_ || !canLeave()) {
        return;
    }
    leavingForMap_ = true;
    app().globals.newChallenge = false;
    leave(scene::mapscreen);
}

void CountryChooser::stopAmbience() {
    // Only while the channel still plays this screen's ambience: once the sound was stopped
    // here, the channel may already belong to the next screen.
    if (ambienceChannel_ != 0 && ambience_) {
        const auto playing = app().audio.playingPerChannel();
        // Channels count from 1 and the list from 0, so channel 3 is entry 2. Channel 0 means none
        // and is ruled out above, as it would wrap to a huge index.
        const auto index = static_cast<std::size_t>(ambienceChannel_ - 1);
        if (index < playing.size() && playing[index] == ambience_->path()) {
            app().audio.stop(ambienceChannel_);
        }
    }
    ambienceChannel_ = 0;
}

void CountryChooser::willHide(const SceneEvent&) {
    if (chosenFlag_) {
        chosenFlag_->stopAnimation();
    }
    for (auto& flag : plantedFlags_) {
        if (flag) {
            flag->remove();
            flag.reset();
        }
    }
    stopAmbience();
    if (DisplayObject* circle = circle_.get()) {
        app().engine.transitions().cancelTarget(*circle);
    }
    // Only on the way to the world map: a battle needs the newChallenge that chooseStage has just
    // set.
    if (leavingForMap_) {
        app().globals.newChallenge = false;
        app().globals.newRecord = false;
    }
    if (fireworks_) {
        fireworks_->stop();
    }
}

void CountryChooser::onDestroy(const SceneEvent&) {
    removeCharacters();
}

// Called by teardown, onDestroy and the destructor, so it can run repeatedly for one screen, with
// some pointers already null.
void CountryChooser::removeCharacters() {
    MapPieces::removeCharacters(chosenFlag_.get(), plantedFlags_, fireworks_.get());
}

}  // namespace maros

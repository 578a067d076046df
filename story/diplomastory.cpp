/*
 * Shows a world's diploma, either as an award after a conquest or for viewing one again. An award
 * runs as a chain: the backdrop calls land, a screen touch calls the diploma in, it slides down,
 * the seal is pressed and the stars pop; viewing starts at the slide with seal and stars in place.
 * The flags armed_, requested_, paperAnswers_ and paperActed_ admit touches only at their point in
 * the chain. A tap on the paper ends the scene, towards the mode menu after viewing and the stage
 * map after an award.
 */
#include "story/diplomastory.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/storage/TableStorage.h"
#include "engine/system/Native.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "shell/generalsettings.h"
#include "shell/sharefn.h"
#include "story/RatingRequest.h"

namespace maros {

namespace {

constexpr std::string_view stampSound = "SFX/stamp.mp3";

// A touch that begins on `object` takes its focus, so the rest of it comes here wherever the
// finger goes and nothing under the object sees it; `tap` runs when it ends on the object,
// when `accepts` allowed it as it began.
void tapOnRelease(Engine& engine, DisplayObject& object, std::function<bool()> accepts,
                  std::function<void()> tap) {
    // Held by shared pointer because std::function copies its callable: all copies of the listener
    // then see the same touch.
    auto held = std::make_shared<std::optional<std::int64_t>>();
    TouchRouter& router = engine.touch();
    object.setTouchListener([held, &router, accepts = std::move(accepts),
                             tap = std::move(tap)](const TouchEvent& event) {
        DisplayObject& self = *event.target;
        switch (event.phase) {
            case TouchPhase::Began:
                // The focus is taken even when `accepts` refuses, so a refused touch is still
                // swallowed; held stays empty and its end can't count as a tap.
                router.setFocus(&self, event.id);
                *held = accepts() ? std::optional<std::int64_t>(event.id) : std::nullopt;
                break;
            case TouchPhase::Moved:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                // Worked out before held is reset. The tap itself runs last, since it may remove
                // the touched object, as onPaper does with the diploma.
                const bool tapped = event.phase == TouchPhase::Ended && *held == event.id &&
                                    self.hitTest(event.x, event.y);
                router.setFocus(nullptr, event.id);
                held->reset();
                if (tapped) {
                    tap();
                }
                break;
            }
        }
        return true;
    });
}

}  // namespace

DiplomaStory::DiplomaStory(App& app) : Screen(app, Discard::WhenShown) {}

DiplomaStory::~DiplomaStory() = default;

// The clamp keeps the key within diploma1 to diploma6: a count of 0, as without a user record,
// gives diploma1. A replay gives diploma7 whatever the count.
std::string DiplomaStory::lineKey(int conquered, bool replay) {
    if (replay) {
        return "diploma7";
    }
    return "diploma" + std::to_string(std::clamp(conquered, 1, 6));
}

// The presence of `world` alone selects the award; otherwise the scroll colour names the world to
// view. On false world_ is null, and didShow leaves for the mode menu.
bool DiplomaStory::readParameters(const PropertyMap& params) {
    if (auto world = params.find("world"); world != params.end()) {
        mode_ = Mode::Award;
        world_ = WorldTable::byIndex(static_cast<int>(propertyNumber(world->second)));
        if (world_ == nullptr) {
            logError("diplomastory: no world ", static_cast<int>(propertyNumber(world->second)));
            return false;
        }
        const auto map = params.find("map");
        if (map != params.end() && std::holds_alternative<std::string>(map->second)) {
            map_ = std::get<std::string>(map->second);
        } else {
            logWarning("diplomastory: no map given; the stage map of world ", world_->index,
                       " follows");
            map_ = std::string(world_->categoryKey);
        }
        return true;
    }
    mode_ = Mode::Viewing;
    const auto scroll = params.find("scroll");
    if (scroll != params.end() && std::holds_alternative<std::string>(scroll->second)) {
        world_ = WorldTable::byScrollColour(std::get<std::string>(scroll->second));
    }
    if (world_ == nullptr) {
        logError("diplomastory: neither a world nor a known scroll colour was given");
        return false;
    }
    return true;
}

// Parameters come first because the chest and the diploma both dereference world_. The name and
// star count must also be read before makeDiploma, which uses them.
void DiplomaStory::onCreate(const SceneEvent& event) {
    if (!readParameters(event.params)) {
        return;
    }
    if (const auto* user = UserStore::record(app().users.table(), app().globals.buttonPressed)) {
        name_ = UserStore::name(*user);
        starCount_ = UserStore::countryStars(UserStore::starSum(*user, world_->index));
    }
    ratefilePresent_ = RatingRequest::answered(app().storage);

    if (!loadLayout("dragon", false)) {
        return;
    }
    const bool award = mode_ == Mode::Award;
    backdrop_.build(
        app(), scope(), view(), layout(), {.backShown = false, .firstText = "", .descend = award},
        [this](double ms, std::function<void()> step) { after(ms, std::move(step)); },
        [this] { land(); });
    makeChest();
    makeDiploma();
    if (award) {
        // Registered from the start, but onScreenTouch turns touches down until land sets armed_.
        listener_ = app().engine.touch().addScreenListener(
            [this](const TouchEvent& touch) { return onScreenTouch(touch); });
    } else {
        callInDiploma();
    }
}

void DiplomaStory::makeChest() {
    const ScreenFit& fit = app().globals.fit();
    OsselHelperOptions options;
    options.osselJson = "GFX/characters/chest/skeleton.json";
    options.atlasFile = "GFX/characters/chest/skeleton.atlas";
    options.path = "GFX/characters/chest/";
    options.animationName = "idle";
    options.animLoop = true;
    options.scale = 1.0;
    options.name = "chest";
    options.displayGroup = viewHandle();
    chest_ = OsselHelper::create(app(), options);
    if (!chest_) {
        return;  // logged by the character; the story goes on without it
    }
    // Left of the screen: its float animations carry it to the screen's middle.
    chest_->x = -300.0;
    // Two screen heights down is out of view. Only an award moves the chest up: with a fit height
    // of 800 it stops at 400 + 200 - 100 = 500.
    chest_->y = 2 * fit.H;
    chest_->changeAnimation({.newAnimation = "float-" + std::string(world_->chestSuffix)});
    if (mode_ == Mode::Award) {
        scope().to(chest_, {{"y", fit.H / 2 + fit.H / 4 - 100}}, {.time = chestRiseMs});
    }
}

// Viewing shows the finished sheet: with 2 stars, stars 1 and 2 are visible and star 3 isn't. An
// award hides the seal and all stars for pressSeal and popStar to reveal.
void DiplomaStory::makeDiploma() {
    diploma_.build(app().engine, app().globals.fit(), *world_, name_);
    const bool viewing = mode_ == Mode::Viewing;
    if (Image* seal = diploma_.seal().get()) {
        seal->alpha = viewing ? 1.0 : 0.0;
    }
    for (int i = 1; i <= 3; ++i) {
        if (Image* star = diploma_.star(i).get()) {
            star->alpha = viewing && i <= starCount_ ? 1.0 : 0.0;
        }
    }
    Engine& engine = app().engine;
    if (Image* share = diploma_.share().get()) {
        // What the player sees, the diploma with its stamps and stars in it.
        tapOnRelease(
            engine, *share, [] { return true; },
            [this, &engine] { sharefn::shareFN(app(), engine.stage().root()); });
    }
    if (Group* sheet = diploma_.sheet().get()) {
        // The condition is read as the touch begins, so a finger put down before the seal has
        // landed does nothing when it lifts.
        tapOnRelease(
            engine, *sheet, [this] { return paperAnswers_ && !paperActed_ && canLeave(); },
            [this] { onPaper(); });
    }
}

void DiplomaStory::didShow(const SceneEvent&) {
    if (world_ == nullptr) {
        leave(scene::modemenucontroller, "fade", leaveMs);
        return;
    }
    backdrop_.startSound(generalsettings::dragonDiploma);
}

void DiplomaStory::willHide(const SceneEvent&) {
    backdrop_.stop();
    removeChest();
    // The listener captures this screen, so it has to go as the screen hides; setting the id to 0
    // keeps it from being removed twice.
    if (listener_ != 0) {
        app().engine.touch().removeScreenListener(listener_);
        listener_ = 0;
    }
    diploma_.remove();
}

void DiplomaStory::onDestroy(const SceneEvent&) {
    diploma_.remove();
}

// Resetting the pointer makes a second call do nothing.
void DiplomaStory::removeChest() {
    if (chest_) {
        chest_->stopAnimation();
        chest_->remove();
        chest_.reset();
    }
}

// Arms the screen touch and picks the spoken line. The third world won for the first time counts 3
// and gives diploma3. The count is kept for leaveForStageMap.
void DiplomaStory::land() {
    backdrop_.showBalloon(true);
    armed_ = true;
    const auto* user = UserStore::record(app().users.table(), app().globals.buttonPressed);
    conquered_ = 0;
    if (user != nullptr) {
        for (int w = 1; w <= WorldTable::count; ++w) {
            conquered_ += UserStore::isConquered(*user, w) ? 1 : 0;
        }
        // A first win may already be in the record by now, so a conquered world is a replay only
        // when newChallenge is unset.
        replay_ = UserStore::isConquered(*user, world_->index) && !app().globals.newChallenge;
    }
    const std::string key = lineKey(conquered_, replay_);
    // Only this line has two parts; the second waits for a touch in onScreenTouch.
    if (key == "diploma6") {
        secondLine_ = SecondLine::Pending;
        backdrop_.setText(filled(generalsettings::diploma6Text("que1")));
    } else {
        backdrop_.setText(filled(generalsettings::diplomaDialog(key)));
    }
}

std::string DiplomaStory::filled(std::string_view line) const {
    return generalsettings::fillPlaceholders(line, name_, world_->categoryTitle);
}

// False lets the touch pass as unhandled. Without a second line the first touch calls the diploma
// in; with one, a touch shows it and the next touch after the lock goes on. requested_ makes sure
// the diploma is called in once.
bool DiplomaStory::onScreenTouch(const TouchEvent&) {
    if (!armed_ || requested_ || leaving()) {
        return false;
    }
    switch (secondLine_) {
        case SecondLine::Pending:
            secondLine_ = SecondLine::Shown;
            backdrop_.setText(filled(generalsettings::diploma6Text("que2")));
            after(secondLineLockMs, [this] { secondLine_ = SecondLine::Done; });
            return true;
        case SecondLine::Shown:
            return true;  // the line stays as it is until the lock ends
        case SecondLine::None:
        case SecondLine::Done:
            break;
    }
    requested_ = true;
    backdrop_.showBalloon(false);
    callInDiploma();
    return true;
}

void DiplomaStory::callInDiploma() {
    if (mode_ == Mode::Award && chest_) {
        scope().to(chest_, {{"y", -400.0}}, {.time = chestFlightMs});
    }
    // The wait depends on the mode, not on the chest, so an award keeps its timing even when the
    // chest couldn't be made.
    if (mode_ == Mode::Award) {
        after(chestFlightMs, [this] { slideDiploma(); });
    } else {
        slideDiploma();
    }
}

void DiplomaStory::slideDiploma() {
    // The overlay darkens the scene to half while the diploma comes down.
    scope().to(diploma_.group().tweenTarget(), {{"y", 0.0}}, {.time = slideMs});
    scope().to(diploma_.overlay().tweenTarget(), {{"alpha", 1.0}}, {.time = slideMs});
    // An award pauses and then presses the seal; in viewing the paper answers at once, as nothing
    // more is to come.
    after(slideMs, [this] {
        if (mode_ == Mode::Award) {
            after(sealPauseMs, [this] { pressSeal(); });
        } else {
            paperAnswers_ = true;
        }
    });
}

// The seal shrinks from its start scale while fading in. sealLanded runs on its own timer, so the
// scene goes on even without the image.
void DiplomaStory::pressSeal() {
    if (Image* seal = diploma_.seal().get()) {
        seal->xScale = sealStartScale;
        seal->yScale = sealStartScale;
        scope().to(diploma_.seal().tweenTarget(),
                   {{"xScale", ScrollDiploma::stampScale},
                    {"yScale", ScrollDiploma::stampScale},
                    {"alpha", 1.0}},
                   {.time = sealMs});
    }
    after(sealMs, [this] { sealLanded(); });
}

// The paper answers from here, before the stars have popped, so a quick tap can end the scene
// early; popStar therefore checks its image first.
void DiplomaStory::sealLanded() {
    app().audio.play(app().audio.load(stampSound));
    paperAnswers_ = true;
    for (int i = 1; i <= starCount_; ++i) {
        after(starStepMs * i, [this, i] { popStar(i); });
    }
}

void DiplomaStory::popStar(int i) {
    if (Image* star = diploma_.star(i).get()) {
        star->xScale = 2.0;
        star->yScale = 2.0;
        star->alpha = 0.4;
        scope().to(diploma_.star(i).tweenTarget(),
                   {{"xScale", 1.0}, {"yScale", 1.0}, {"alpha", 1.0}}, {.time = starPopMs});
    }
    app().audio.play(app().audiosfx.starsnd);
}

// paperActed_ is set first so that no later touch on the sheet is accepted. The system's review
// prompt takes the place of the rating question, and the scene leaves without waiting for its
// result.
void DiplomaStory::onPaper() {
    paperActed_ = true;
    diploma_.remove();
    if (mode_ == Mode::Viewing) {
        leave(scene::modemenucontroller, "fade", leaveMs);
        return;
    }
    if (RatingRequest::reviewPromptApplies(Native::platformName(), Native::platformVersion())) {
        app().engine.native().showReviewPrompt();
        leaveForStageMap();
        return;
    }
    if (!ratefilePresent_) {
        askForRating();
        return;
    }
    leaveForStageMap();
}

// The scene leaves only in the callback, whichever button was pressed. Buttons count from 1 in the
// order above: 1 and 3 are saved as answered, while 2 saves nothing, so the question can come
// again.
void DiplomaStory::askForRating() {
    std::vector<std::string> buttons{std::string(generalsettings::OKbtn),
                                     std::string(generalsettings::Cancelbtn),
                                     std::string(generalsettings::DontBotherbnt)};
    app().engine.native().showAlert(
        std::string(generalsettings::rateTitle), std::string(generalsettings::rateContents),
        std::move(buttons), guard([this](int index) {
            if (index == 1) {
                // Saved whether or not the store's page could be opened.
                app().engine.native().openStorePage(app().settings.appleStoreId,
                                                    app().settings.androidPackage);
            }
            if (index == 1 || index == 3) {
                // A failed save is only logged; the player still goes on to the stage map.
                if (const SaveResult saved = RatingRequest::markAnswered(app().storage); !saved) {
                    logError("diplomastory: ", RatingRequest::fileName,
                             " not saved: ", saved.message);
                }
            }
            leaveForStageMap();
        }));
}

// These parameters steer CountryChooser: worldsWon at 6 allows the final victory after a first win
// of stage 6. A replay is passed as `lost`, which makes the stage map start the world-map music
// after stage 6.
void DiplomaStory::leaveForStageMap() {
    PropertyMap params;
    params["map"] = map_;
    params["worldsWon"] = static_cast<std::int64_t>(conquered_);
    params["lost"] = replay_;
    leave(scene::countrychooser, "fade", leaveMs, std::move(params));
}

}  // namespace maros

/*
 * Runs the app headless and plays random touches, typing, alert answers and waits on it until the
 * planned number of touches is reached or the engine asks to quit. run writes the user files,
 * starts engine, app and driver, opens the planned screen and then alternates one gesture with one
 * wait. The random choices made here come from one generator seeded by the plan, so adding,
 * removing or reordering a draw changes everything that follows for a given seed. Counts and
 * faults gather in result_, which run returns.
 */
#include "soak/SoakSegment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/TouchRouter.h"
#include "engine/driver/Driver.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Native.h"
#include "shell/App.h"
#include "shell/Category.h"
#include "shell/FavouriteEntry.h"
#include "shell/FavouriteStore.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "study/StudyMenus.h"

namespace maros::soak {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::int64_t firstFinger = 1;  // the driver's finger
constexpr std::int64_t secondFinger = 2;

// What a tester types into a name field: scripts, emoji, combining marks, control
// characters, right-to-left text, only spaces, placeholders, a long name.
const std::array<std::string_view, 14> typedTexts{
    "はなこ", "Ｔａｒｏ", "😀👍🏽", "👨‍👩‍👧", "e\xcc\x81\xcc\x81", "\t\x01\x7f", "שלום", "مرحبا",
    "   ", "^n", "^k", "a", "あいうえおかきくけこさしすせそ", "\xe2\x80\x8f\xe2\x80\x8e"};

void writeJson(const fs::path& file, const Json& table) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the function returns.
    std::ofstream(file) << table.dump();
}

}  // namespace

// The seed is read from plan_ because the parameter has already been moved from. Members are
// initialised in the order of their declaration, so the class has to declare plan_ before random_.
SoakSegment::SoakSegment(SegmentPlan plan, fs::path documents)
    : plan_(std::move(plan)), documents_(std::move(documents)), random_(plan_.seed) {}

// After a full run the three pointers are already null and this does nothing. It matters when the
// segment ends early.
SoakSegment::~SoakSegment() {
    // As the app ends: the driver, then the engine with its scenes while the App they reach
    // is alive, then the App.
    driver_.reset();
    engine_.reset();
    app_.reset();
}

// Both ends are included, which is why callers that pick an index pass the size minus one. An
// empty container would give a high below low, which the distribution does not allow.
int SoakSegment::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}
double SoakSegment::uniformReal(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}
// Takes one number from the generator whatever p is, so even a chance of 0 moves the sequence on.
bool SoakSegment::chance(double p) {
    return uniformReal(0.0, 1.0) < p;
}

// Slot 1 deep in the story (worlds conquered at random, stars at random, favourites, the
// intro seen), slot 2 a beginner whose intro is still to come, slot 3 empty; sometimes
// stored volumes.
void SoakSegment::prepareDocuments() {
    fs::create_directories(documents_);
    Json store = UserStore::emptyStore();
    store["user1"] = UserStore::newUser("はなこ", 1);
    store["user1"]["intro"] = 1;
    const int conquered = uniform(0, UserStore::worldCount);
    for (int world = 1; world <= UserStore::worldCount; ++world) {
        // With conquered = 2, worlds 1 and 2 get stars in all six stages, world 3 in 0 to 5 of
        // them, and the rest none. Stopping at 5 keeps stage 6 empty, so the world in progress
        // does not count as conquered.
        const int stages = world <= conquered ? 6 : (world == conquered + 1 ? uniform(0, 5) : 0);
        for (int stage = 1; stage <= stages; ++stage) {
            UserStore::raiseStars(store["user1"], world, stage, uniform(1, 3));
        }
    }
    UserStore::count(store["user1"], "teststakenTST");
    store["user2"] = UserStore::newUser("たろう", 0);
    writeJson(documents_ / "users.json", store);

    Json favourites = FavouriteStore::emptyFavourites();
    FavouriteStore::add(favourites, 1,
                        {"keigo", "「おはす」の意味は？", "いらっしゃる", "申し上げる",
                         "ございます", "差し上げる"});
    FavouriteStore::add(favourites, 1,
                        {"doushi", "「ありく」の意味は？", "歩き回る", "座る", "眠る", "笑う"});
    writeJson(documents_ / "kiniiri.json", favourites);

    if (chance(0.5)) {
        writeJson(documents_ / "sounds.json", {{"genvol", uniform(0, 100)}, {"musvol", uniform(0, 100)}});
    }
}

// Builds the parts in the order they depend on each other: the App needs the engine, and the
// scenes are registered before the first screen is opened. The documents must already be written.
// On failure it records a fault and returns false, with engine, app and driver still null.
bool SoakSegment::start() {
    EngineOptions options;
    options.headless = true;
    options.device = plan_.device;
    options.seed = plan_.seed;
    options.documentsDir = documents_.string();
    options.resourceDir = MAROS_RESOURCE_DIR;
    auto made = Engine::create(options);
    if (!made.ok()) {
        result_.faults.push_back("the engine did not start: " + made.error());
        return false;
    }
    engine_ = std::move(made.value());
    app_ = App::create(*engine_, engine_->audio());
    registerAllScenes(*app_);
    app_->openFirstScreen();
    driver_ = std::make_unique<Driver>(*engine_);
    driver_->wait(400);
    return true;
}

// The shared state the screen's callers would have set, then the screen.
void SoakSegment::openStartScene() {
    const std::string& scene = plan_.startScene;
    // For this screen start() has done the work, and no shared state is set.
    if (scene == scene::loginmenu) {
        return;
    }
    Globals& globals = app_->globals;
    // The screen that creates a user gets slot 3, which prepareDocuments left empty. Others get
    // slot 1 three times out of four, and otherwise the beginner in slot 2.
    globals.buttonPressed = scene == scene::usercreator ? 3 : (chance(0.75) ? 1 : 2);
    const int world = uniform(1, WorldTable::count);
    // The pointer is used unchecked, which holds because world is drawn from 1 to
    // WorldTable::count.
    const std::string map(WorldTable::byIndex(world)->categoryKey);
    globals.world = WorldScene{world, uniform(1, 6)};

    const auto& subcategories = StudyMenus::subcategories();
    const auto& sub = subcategories[uniform(0, static_cast<int>(subcategories.size()) - 1)];
    globals.gKind = std::string(categoryNames(sub.category).key);
    globals.gSubKind = std::string(sub.key);
    if ((scene == scene::flipscreenkiniiri || scene == scene::kiniiritest) && chance(0.4)) {
        globals.gKind = std::string(scene::gakushuu);
    }
    // Comes after the random choices so that it wins: a screen named by a category key must not
    // run with another category.
    if (categoryByKey(scene)) {
        globals.gKind = scene;
    }

    // A test of some categories: asked per category, right answers at most those.
    const std::array<int, 4> lengths{6, 12, 24, 32};
    const int length = lengths[uniform(0, 3)];
    globals.numberOfQuestions = length;
    globals.testFlags = {};
    globals.qtype = {};
    globals.maxQtype = {};
    globals.score = 0;
    const int chosen = uniform(1, static_cast<int>(categoryCount));
    // The same category may be drawn twice, so chosen is only an upper limit. At least one flag is
    // set, and the loop below needs that to come to an end.
    for (int i = 0; i < chosen; ++i) {
        globals.testFlags[allCategories[uniform(0, categoryCount - 1)]] = true;
    }
    // Draws that hit an unchosen category are dropped and asked stays put, so the qtype counts add
    // up to exactly length. maxQtype rises only together with qtype, and score stays the sum of
    // the right answers.
    for (int asked = 0; asked < length;) {
        const Category category = allCategories[uniform(0, categoryCount - 1)];
        if (globals.testFlags[category]) {
            globals.qtype[category] += 1;
            if (chance(0.7)) {
                globals.maxQtype[category] += 1;
                globals.score += 1;
            }
            ++asked;
        }
    }
    globals.newChallenge = chance(0.5);

    PropertyMap params;
    if (scene == scene::testsscreen || scene == scene::countrychooser ||
        scene == scene::diplomastory) {
        params["map"] = map;
    }
    if (scene == scene::diplomastory) {
        params["world"] = static_cast<std::int64_t>(world);
    }
    if (scene == scene::countrychooser && chance(0.3)) {
        params["lost"] = true;
    }
    const std::string effect = scene == scene::diplomastory ? "fromTop" : "fade";
    if (!engine_->scenes().gotoScene(scene, effect, 300, std::move(params))) {
        result_.faults.push_back("the start screen " + scene + " could not be opened");
    }
    // A screen that leads on by itself (the splash) is current only for a moment.
    driver_->wait(100);
    result_.shown.insert(engine_->scenes().currentSceneName());
    // With the 100 ms above this makes 400 ms, which is longer than the 300 ms effect, so the
    // first gesture normally meets a settled screen.
    driver_->wait(300);
}

void SoakSegment::frames(int count) {
    // Callers pass random counts that may be 0, and these must not reach the driver as a wait.
    if (count > 0) {
        driver_->wait(count * Engine::frameMs);
    }
}

// scenes counts gestures by the screen they start on, while shown only collects names. Gestures
// call this before the first touch, since the touch itself may change the screen.
void SoakSegment::noteScene() {
    result_.scenes[engine_->scenes().currentSceneName()] += 1;
    result_.shown.insert(engine_->scenes().currentSceneName());
}

Point SoakSegment::anywhere() {
    const Bounds area = driver_->visibleArea();
    // A little beyond the screen's edges too: a finger that slides off.
    const double marginX = area.width() * 0.03;
    const double marginY = area.height() * 0.03;
    // Braces evaluate x before y, so one seed gives the same points everywhere. Arguments of a
    // plain function call have no such fixed order. On an area 1000 wide starting at 0, x runs
    // from -30 to 1030.
    return {uniformReal(area.xMin - marginX, area.xMax + marginX),
            uniformReal(area.yMin - marginY, area.yMax + marginY)};
}

// Picks a point that is likely to hit something: mostly inside a touchable object now on screen,
// otherwise anywhere. The objects are read afresh on each call, as the last gesture may have
// changed them.
Point SoakSegment::aim() {
    if (chance(0.15)) {
        return anywhere();
    }
    const Bounds area = driver_->visibleArea();
    std::vector<Bounds> targets;
    for (const DrawnObject& drawn : driver_->drawnObjects()) {
        if (!drawn.touchable || drawn.bounds.empty()) {
            continue;
        }
        // Clipping keeps the aim on the visible part. A box from -50 to 100 on an area starting at
        // 0 becomes 0 to 100, so its centre is 50 and not 25.
        const Bounds cut{std::max(drawn.bounds.xMin, area.xMin), std::max(drawn.bounds.yMin, area.yMin),
                         std::min(drawn.bounds.xMax, area.xMax), std::min(drawn.bounds.yMax, area.yMax)};
        // A catcher that covers the whole screen is no aim: random points reach it anyway.
        if (!cut.empty() && cut.width() * cut.height() < 0.9 * area.width() * area.height()) {
            targets.push_back(cut);
        }
    }
    if (targets.empty()) {
        return anywhere();
    }
    const Bounds& box = targets[uniform(0, static_cast<int>(targets.size()) - 1)];
    if (chance(0.5)) {
        return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    }
    return {uniformReal(box.xMin, box.xMax), uniformReal(box.yMin, box.yMax)};
}

// One phase of a finger, then one frame. The driver's own command moves its finger; the
// second finger is queued on the router beside it.
void SoakSegment::send(std::int64_t id, TouchPhase phase, Point at) {
    if (id == firstFinger) {
        if (auto failure = driver_->touch(at.x, at.y, touchPhaseName(phase))) {
            result_.faults.push_back("the driver refused a touch: " + *failure);
        }
        return;
    }
    TouchEvent event;
    event.id = id;
    event.phase = phase;
    event.x = at.x;
    event.y = at.y;
    // The event goes straight to the router, so the driver's own finger stays where it is. The
    // frame that follows keeps each phase apart from the next.
    engine_->touch().queue(event);
    frames(1);
}

// Presses and lifts at one point. A hold keeps the finger down for 20 to 50 frames, a plain tap
// for at most 3, and about one in twelve ends as a cancel.
void SoakSegment::tap(bool hold) {
    const Point at = aim();
    noteScene();
    send(firstFinger, TouchPhase::Began, at);
    frames(hold ? uniform(20, 50) : uniform(0, 3));
    const bool cancel = chance(0.08);
    send(firstFinger, cancel ? TouchPhase::Cancelled : TouchPhase::Ended, at);
    result_.touches += 1;
    result_.cancels += cancel ? 1 : 0;
}

void SoakSegment::drag(bool cancel) {
    Point at = aim();
    noteScene();
    send(firstFinger, TouchPhase::Began, at);
    const Bounds area = driver_->visibleArea();
    const double dx = uniformReal(-0.6, 0.6) * area.width();
    const double dy = uniformReal(-0.6, 0.6) * area.height();
    // At least one step, as the distance is divided by this number below.
    const int steps = uniform(1, 16);
    for (int step = 0; step < steps; ++step) {
        // The whole distance is spread evenly, so dx = 320 over 16 steps moves 20 per frame, while
        // a single step makes one sudden jump. The path is not held to the screen and may end
        // outside it.
        at.x += dx / steps;
        at.y += dy / steps;
        send(firstFinger, TouchPhase::Moved, at);
    }
    send(firstFinger, cancel ? TouchPhase::Cancelled : TouchPhase::Ended, at);
    result_.touches += 1;
    result_.cancels += cancel ? 1 : 0;
}

// Two fingers down, moving in turn, lifted (or cancelled) in either order.
void SoakSegment::twoFingers() {
    Point first = aim();
    // Both points are chosen before either finger goes down, so the second may land on an object
    // that the first has just moved or removed.
    Point second = aim();
    noteScene();
    send(firstFinger, TouchPhase::Began, first);
    frames(uniform(0, 3));
    send(secondFinger, TouchPhase::Began, second);
    const int steps = uniform(0, 20);
    for (int step = 0; step < steps; ++step) {
        if (chance(0.5)) {
            first.x += uniformReal(-30, 30);
            first.y += uniformReal(-30, 30);
            send(firstFinger, TouchPhase::Moved, first);
        } else {
            second.x += uniformReal(-30, 30);
            second.y += uniformReal(-30, 30);
            send(secondFinger, TouchPhase::Moved, second);
        }
    }
    const bool cancelFirst = chance(0.15);
    const bool cancelSecond = chance(0.15);
    const TouchPhase firstEnd = cancelFirst ? TouchPhase::Cancelled : TouchPhase::Ended;
    const TouchPhase secondEnd = cancelSecond ? TouchPhase::Cancelled : TouchPhase::Ended;
    if (chance(0.5)) {
        send(firstFinger, firstEnd, first);
        send(secondFinger, secondEnd, second);
    } else {
        send(secondFinger, secondEnd, second);
        send(firstFinger, firstEnd, first);
    }
    // Counts as two touches, so a segment may pass its plan by one: with 100 planned and 99 done,
    // it ends at 101.
    result_.touches += 2;
    result_.secondFingers += 1;
    result_.cancels += (cancelFirst ? 1 : 0) + (cancelSecond ? 1 : 0);
}

void SoakSegment::answerAlert() {
    const auto alert = engine_->native().openAlert();
    if (!alert) {
        return;
    }
    // Buttons are numbered from 1. An alert that lists none is still answered with 1, which also
    // keeps the range for uniform valid.
    const int buttons = std::max<int>(1, static_cast<int>(alert->buttons.size()));
    if (auto failure = driver_->alert(uniform(1, buttons))) {
        result_.faults.push_back("the alert '" + alert->title + "' refused a button: " + *failure);
    }
    result_.alertAnswers += 1;
}

// One time in four the field is submitted as it stands, otherwise one of the sample texts is
// typed. Both raise typed.
void SoakSegment::typeText() {
    if (chance(0.25)) {
        driver_->submit();
    } else {
        driver_->type(typedTexts[uniform(0, static_cast<int>(typedTexts.size()) - 1)]);
    }
    result_.typed += 1;
}

// Mostly short, so that gestures land on screens mid-change; sometimes long enough for a
// screen's animations and a scene change to finish.
void SoakSegment::randomWait() {
    // The shares are 65, 25, 8 and 2 percent. With the middle of each range this averages 16.25 +
    // 43.75 + 60 + 42 = 162 ms per wait.
    const double roll = uniformReal(0.0, 1.0);
    double ms = 0.0;
    if (roll < 0.65) {
        ms = uniformReal(0.0, 50.0);
    } else if (roll < 0.9) {
        ms = uniformReal(50.0, 300.0);
    } else if (roll < 0.98) {
        ms = uniformReal(300.0, 1200.0);
    } else {
        ms = uniformReal(1200.0, 3000.0);
    }
    // Rounds down to whole milliseconds, so the shortest waits become 0.
    driver_->wait(std::floor(ms));
}

// Answers an open alert or types into a focused field only part of the time, so that touches also
// land while either is open. Neither raises the touch count, so such rounds lengthen the segment
// and do not use up its plan.
void SoakSegment::gesture() {
    if (engine_->native().alertOpen() && chance(0.7)) {
        answerAlert();
        return;
    }
    if (engine_->native().keyboardFocus() != nullptr && chance(0.3)) {
        typeText();
        return;
    }
    // Out of 100 touch gestures about 55 are taps, 7 holds, 18 drags, 6 cancelled drags and 14 use
    // two fingers.
    const double roll = uniformReal(0.0, 1.0);
    if (roll < 0.55) {
        tap(false);
    } else if (roll < 0.62) {
        tap(true);
    } else if (roll < 0.80) {
        drag(false);
    } else if (roll < 0.86) {
        drag(true);
    } else {
        twoFingers();
    }
}

// Meant for one call per object: result_ is not cleared, so a second call would find the touch
// count already reached and play nothing. If the start fails, the result comes back with the fault
// and no touches.
SegmentResult SoakSegment::run() {
    prepareDocuments();
    if (!start()) {
        return result_;
    }
    openStartScene();
    while (result_.touches < plan_.touches && !engine_->quitRequested()) {
        gesture();
        randomWait();
    }
    // These figures belong to the engine and have to be copied before it is reset below.
    result_.frames = engine_->frameCount();
    result_.virtualMs = engine_->timeMs();
    result_.urls = engine_->native().openedUrls().size();
    // The same order as in the destructor. Doing it here makes the shutdown part of the run,
    // before the result is handed back.
    driver_.reset();
    engine_.reset();
    app_.reset();
    return result_;
}

}  // namespace maros::soak

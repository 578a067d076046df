/*
 * Shows the result that the test run left in globals and records the verdict. create places all
 * texts and stamps but keeps them invisible. show then starts a chain in which each step begins
 * the next: mask in, revealLines, mask out, a timer, stamp, countVerdict. leaving_ breaks the
 * chain before the stamp, so a player who leaves early gets no verdict counted.
 */
#include "study/diplomascreen.h"

#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/UserStore.h"
#include "shell/button.h"
#include "shell/systemalert.h"
#include "study/TestCategories.h"

namespace maros {

namespace {

constexpr std::string_view layoutName = "diploma";
constexpr std::string_view font = "Jiyucho.ttf";
constexpr double sweepMs = 1000;
constexpr double verdictDelayMs = 1000;
constexpr double stampMs = 200;

// Only joins the two numbers and never divides, so a whole of 0 is fine and reads 0/0.
std::string fraction(int part, int whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

}  // namespace

DiplomaScreen::DiplomaScreen(App& app) : app_(app) {}

// The comparison is strict, so a tie fails. Of 12 questions 7 are enough (60 < 63) and 6 are not
// (60 < 54 is false); of 32 it takes 18 (160 < 162).
bool DiplomaScreen::passed(int score, int questions) {
    return 5 * questions < 9 * score;
}

void DiplomaScreen::create(const SceneEvent&) {
    Engine& engine = app_.engine;
    stampSound_ = app_.audio.load("SFX/stamp.mp3");

    // Unfitted: layout units are content units on every screen shape.
    auto built = loadAndBuildLayout(engine, layoutName, &view());
    if (!built.ok()) {
        systemalert::layoutMissing(engine, layoutName);
        return;
    }
    layout_ = built.value();
    layout_.extend("button", button::extension(engine, app_.globals.fit().scaling));
    button::setAction(layout_, "ok", [this] {
        if (leaving_ || app_.engine.scenes().isChanging()) {
            return;
        }
        // Takes the answer of gotoScene, so a refused change leaves the button usable and the
        // verdict still to come.
        leaving_ = app_.engine.scenes().gotoScene("choosermenu", "fade", 800);
    });
    if (DisplayObject* scroll = layout_.findObject("scroll")) {
        scroll->alpha = 0;
    }
    // Both stamps wait invisible at double size; stamp shrinks the chosen one to 1, which makes it
    // look pressed onto the paper.
    for (const char* name : {"goukaku", "fugoukaku"}) {
        if (DisplayObject* stamp = layout_.findObject(name)) {
            stamp->alpha = 0;
            stamp->xScale = 2;
            stamp->yScale = 2;
        }
    }

    // Every text lies in the markers' layer: above the scroll, under the mask.
    DisplayObject* line1 = layout_.findObject("line1");
    const Handle<Group>* layer = line1 ? line1->fieldAs<Handle<Group>>("group") : nullptr;
    Group* lines = layer && layer->alive() ? layer->get() : nullptr;
    if (lines == nullptr) {
        logError(layoutName, ": no line1 marker with its layer; the diploma has no texts");
        return;
    }
    // Makes a hidden black text in the markers' layer. An anchorX of 0 lets it grow to the right
    // of its marker, 1 to the left, which lines the results up on their right edge. Without a
    // marker the text is still made and only keeps its default position.
    auto make = [&](const DisplayObject* marker, double size, double anchorX) {
        TextOptions options;
        options.font = std::string(font);
        options.fontSize = size;
        Handle<Text> text = engine.newText(lines, options);
        text->setFillColor(0, 0, 0);
        text->anchorX = anchorX;
        text->anchorY = 0;
        text->alpha = 0;
        if (marker != nullptr) {
            text->x = marker->x;
            text->y = marker->y;
        }
        return text;
    };
    const Globals& globals = app_.globals;
    scoreLine_ = make(line1, 166, 0);
    scoreLine_->setText(fraction(globals.score, globals.numberOfQuestions.value_or(0)));
    // Counts the lines down from 7 to 2, as line1 belongs to the score: k = 1 uses line7 and
    // lineb7, k = 6 uses line2 and lineb2.
    for (int k = 1; k <= 6; ++k) {
        const std::string number = std::to_string(8 - k);
        labels_[static_cast<std::size_t>(k - 1)] = make(layout_.findObject("line" + number), 66, 0);
        results_[static_cast<std::size_t>(k - 1)] =
            make(layout_.findObject("lineb" + number), 66, 1);
    }
}

void DiplomaScreen::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) {
        return;
    }
    app_.engine.scenes().removeHidden();
    DisplayObject* mask = layout_.findObject("mask");
    if (mask == nullptr) {
        return;
    }
    // The texts must not appear before the sweep is over, so revealLines hangs on its completion
    // and not on a timer of its own.
    scope().to(mask->shared(), {{"x", app_.globals.fit().H / 3 + 50}},
               {.time = sweepMs, .onComplete = [this] { revealLines(); }});
}

// Covers every way out of the screen, not only the ok button.
void DiplomaScreen::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        leaving_ = true;
    }
}

void DiplomaScreen::revealLines() {
    if (Text* score = scoreLine_.get()) {
        score->alpha = 1;
    }
    if (DisplayObject* scroll = layout_.findObject("scroll")) {
        scroll->alpha = 1;
    }
    const Globals& globals = app_.globals;
    // Advances only for chosen categories, so the lines fill without gaps. With just joshi and
    // tango chosen, joshi takes the first label and tango the second.
    int k = 0;
    for (const TestCategory& category : TestCategories::rows()) {
        if (!(globals.*(category.flag)) || k >= 6) {
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(k++);
        if (Text* label = labels_[at].get()) {
            label->setText(std::string(category.label));
            label->alpha = 1;
        }
        if (Text* result = results_[at].get()) {
            // maxQtype holds the right answers and qtype the questions asked, so 3 right of 5
            // reads 3/5.
            result->setText(
                fraction(globals.maxQtype.*(category.counts), globals.qtype.*(category.counts)));
            result->alpha = 1;
        }
    }
    if (DisplayObject* mask = layout_.findObject("mask")) {
        scope().to(mask->shared(), {{"x", 0}}, {.time = sweepMs, .onComplete = [this] {
                                                    scope().startTimer(verdictDelayMs,
                                                                       [this](int) { stamp(); });
                                                }});
    }
}

// Decides the verdict from the same two globals that the score line shows.
void DiplomaScreen::stamp() {
    if (leaving_) {
        return;
    }
    const bool pass = passed(app_.globals.score, app_.globals.numberOfQuestions.value_or(0));
    verdict_ = pass;
    if (DisplayObject* stamp = layout_.findObject(pass ? "goukaku" : "fugoukaku")) {
        // 16 whole degrees, one more on the clockwise side.
        const double rotation = app_.engine.random().range(-7, 8);
        // The sound waits for the end of the tween, when the stamp has reached its final size.
        scope().to(stamp->shared(),
                   {{"xScale", 1}, {"yScale", 1}, {"alpha", 0.7}, {"rotation", rotation}},
                   {.time = stampMs, .onComplete = [this] { app_.audio.play(stampSound_); }});
    }
    // Counted as the stamp starts, not as it lands, so leaving during those 200 ms does not lose
    // the verdict. It also counts when the stamp picture is missing.
    countVerdict(pass);
}

void DiplomaScreen::countVerdict(bool pass) {
    // Loaded only now, after the test run has saved its answers; saving back an older copy would
    // wipe those counters.
    auto users = UserStore::load(app_.storage);
    if (!users) {
        logError("users.json could not be read: the test's verdict is not counted");
        return;
    }
    // The record lies inside users, so counting in it changes what is saved below.
    nlohmann::ordered_json* record = UserStore::record(*users, app_.globals.buttonPressed);
    if (record == nullptr) {
        logError("diploma: no user record for slot ", app_.globals.buttonPressed);
        return;
    }
    // A test that is broken off adds to neither counter, although TestStarter counted its start.
    const char* counter = pass ? "teststakenTSTtaken" : "teststakenTSTfailed";
    UserStore::count(*record, counter);
    if (auto saved = UserStore::save(app_.storage, *users); !saved) {
        logError("users.json not saved after counting ", counter, ": ", saved.message);
    }
}

}  // namespace maros

/*
 * Shows the result of a finished test as a timed sequence and records the verdict for the user.
 * onCreate() prepares the texts and both stamps invisibly, and didShow() sweeps the mask out and
 * schedules the rest: revealLines() fills in the scores behind the mask and sweeps it back, then
 * stamp() shows the verdict and counts it. The numbers come from globals, which must still hold
 * the results of the test when the screen is shown.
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
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/button.h"
#include "shell/systemalert.h"
#include "study/TestCategories.h"

namespace maros {

namespace {

constexpr std::string_view layoutName = "diploma";
constexpr std::string_view font = "Jiyucho.ttf";
constexpr double sweepMs = 1000;
constexpr double stampAtMs = 3000;
constexpr double stampMs = 200;
constexpr double leaveMs = 800;

std::string fraction(int part, int whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

}  // namespace

DiplomaScreen::DiplomaScreen(App& app) : Screen(app, Discard::WhenShown) {}

// Passes when the score is more than five ninths of the questions, compared in whole numbers so
// that nothing is rounded. Of 6 questions, 4 right pass (30 < 36) and 3 fail (30 < 27 is false);
// of 12, 7 pass (60 < 63). With no questions, 0 < 0 is false and the test is failed.
bool DiplomaScreen::passed(int score, int questions) {
    return 5 * questions < 9 * score;
}

void DiplomaScreen::onCreate(const SceneEvent&) {
    Engine& engine = app().engine;
    // Loaded here so that the sound is ready when the stamp lands.
    stampSound_ = app().audio.load("SFX/stamp.mp3");

    // Unfitted: layout units are content units on every screen shape.
    if (!loadLayout(layoutName, false)) {
        return;
    }
    onButton("ok", [this] { leave(scene::choosermenu, "fade", leaveMs); });
    if (DisplayObject* scroll = find("scroll")) {
        scroll->alpha = 0;
    }
    // Both stamps start invisible and at double size, from which stamp() shrinks the one that
    // applies.
    for (const char* name : {"goukaku", "fugoukaku"}) {
        if (DisplayObject* stamp = find(name)) {
            stamp->alpha = 0;
            stamp->xScale = 2;
            stamp->yScale = 2;
        }
    }

    // Every text lies in the markers' layer: above the scroll, under the mask.
    DisplayObject* line1 = find("line1");
    // The marker's "group" field holds a handle to its layer; the field may be absent or the layer
    // gone, so both are checked.
    const Handle<Group>* layer = line1 ? line1->fieldAs<Handle<Group>>("group") : nullptr;
    Group* lines = layer && layer->alive() ? layer->get() : nullptr;
    // The text handles stay empty in this case. The later steps test a handle before using it, so
    // the sweep, the stamp and the count still take place.
    if (lines == nullptr) {
        logError(layoutName, ": no line1 marker with its layer; the diploma has no texts");
        return;
    }
    auto make = [&](const DisplayObject* marker, double size, double anchorX) {
        TextOptions options;
        options.font = std::string(font);
        options.fontSize = size;
        Handle<Text> text = engine.newText(lines, options);
        text->setFillColor(0, 0, 0);
        text->anchorX = anchorX;
        text->anchorY = 0;
        text->alpha = 0;
        // A text without its marker is still made, but stays at its default position.
        if (marker != nullptr) {
            text->x = marker->x;
            text->y = marker->y;
        }
        return text;
    };
    const Globals& globals = app().globals;
    scoreLine_ = make(line1, 166, 0);
    scoreLine_->setText(fraction(globals.score, globals.numberOfQuestions.value_or(0)));
    for (int k = 1; k <= 6; ++k) {
        // The markers are filled from the highest number down: k = 1 uses line7 and lineb7, k = 6
        // uses line2 and lineb2. line1 is taken by the total score.
        const std::string number = std::to_string(8 - k);
        labels_[static_cast<std::size_t>(k - 1)] = make(find("line" + number), 66, 0);
        // Anchored at its right edge, so that results of different widths end at the same x, while
        // the labels start at the same x.
        results_[static_cast<std::size_t>(k - 1)] = make(find("lineb" + number), 66, 1);
    }
}

void DiplomaScreen::didShow(const SceneEvent&) {
    if (DisplayObject* mask = find("mask")) {
        scope().to(mask->shared(), {{"x", app().globals.fit().H / 3 + 50}}, {.time = sweepMs});
    }
    // The return sweep begins at 1000 and ends at 2000, which leaves a second to read the lines
    // before the stamp at 3000. A change of sweepMs has to keep both sweeps ahead of stampAtMs.
    after(sweepMs, [this] { revealLines(); });
    after(stampAtMs, [this] { stamp(); });
}

void DiplomaScreen::revealLines() {
    if (Text* score = scoreLine_.get()) {
        score->alpha = 1;
    }
    if (DisplayObject* scroll = find("scroll")) {
        scroll->alpha = 1;
    }
    const Globals& globals = app().globals;
    int k = 0;
    for (const TestCategory& category : TestCategories::rows()) {
        // k advances for chosen categories alone, so the lines are filled without gaps: with just
        // jodoushi and tango on, they take indices 0 and 1, at the markers line7 and line6. The
        // check against 6 keeps the index inside the two arrays.
        if (!(globals.testFlags[category.category]) || k >= 6) {
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(k++);
        if (Text* label = labels_[at].get()) {
            label->setText(std::string(category.label));
            label->alpha = 1;
        }
        if (Text* result = results_[at].get()) {
            result->setText(
                fraction(globals.maxQtype[category.category], globals.qtype[category.category]));
            result->alpha = 1;
        }
    }
    if (DisplayObject* mask = find("mask")) {
        // Back to 0 after the texts are set, so that they appear with the moving mask and not all
        // at once.
        scope().to(mask->shared(), {{"x", 0}}, {.time = sweepMs});
    }
}

void DiplomaScreen::stamp() {
    const bool pass = passed(app().globals.score, app().globals.numberOfQuestions.value_or(0));
    verdict_ = pass;
    if (DisplayObject* stamp = find(pass ? "goukaku" : "fugoukaku")) {
        // 16 whole degrees, one more on the clockwise side.
        const double rotation = app().engine.random().range(-7, 8);
        scope().to(stamp->shared(),
                   {{"xScale", 1}, {"yScale", 1}, {"alpha", 0.7}, {"rotation", rotation}},
                   {.time = stampMs});
    }
    // Delayed by the length of the stamp's transition, so that the sound falls on the moment it
    // reaches full size.
    after(stampMs, [this] { app().audio.play(stampSound_); });
    // Called directly and not after the animation, so the verdict is counted even if the stamp
    // picture is missing.
    countVerdict(pass);
}

void DiplomaScreen::countVerdict(bool pass) {
    // The user is found by the slot in buttonPressed. Without a record nothing is counted or
    // saved.
    nlohmann::ordered_json* record =
        UserStore::record(app().users.table(), app().globals.buttonPressed);
    if (record == nullptr) {
        logError("diploma: no user record for slot ", app().globals.buttonPressed);
        return;
    }
    UserStore::count(*record, pass ? "teststakenTSTtaken" : "teststakenTSTfailed");
    // Saved after the count has been changed, since saving first would leave this test out of the
    // stored table.
    app().users.save();
}

}  // namespace maros

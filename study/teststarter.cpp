/*
 * Runs one test from the draw of the questions to the score. create loads the user store, draws
 * the records and starts a timer for the first step. After that the screen moves in a circle: step
 * slides in a question, checkIfRight judges the answer, afterAnswer clears the panel and calls
 * step again. When no step is left, the results go to globals and the diploma opens. leaving_ ends
 * the circle, and each count is saved at once, so a test broken off keeps the answers given so
 * far.
 */
#include "study/teststarter.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/scene/SceneManager.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/TestFlags.h"
#include "shell/UserStore.h"
#include "shell/questionsDB.h"
#include "shell/systemalert.h"
#include "study/PressTouch.h"
#include "study/TestCategories.h"

namespace maros {

namespace {
constexpr double firstQuestionDelayMs = 1000;
constexpr double markDelayMs = 200;
constexpr double slideMs = 500;
constexpr double leaveMs = 800;
constexpr double backPressedScale = 0.8;
constexpr double backRise = 20;  // layout units

// Carries the chooser's toggles over to the question bank field by field; a new category needs its
// line here as well as its row in TestCategories.
TestFlags testFlags(const Globals& globals) {
    TestFlags flags;
    flags.doushi = globals.doushi;
    flags.jodoushi = globals.jodoushi;
    flags.keiyoushi = globals.keiyoushi;
    flags.jyoshi = globals.jyoshi;
    flags.keigo = globals.keigo;
    flags.tango = globals.tango;
    return flags;
}
}  // namespace

TestStarter::TestStarter(App& app) : app_(app), panel_(app) {}

void TestStarter::create(const SceneEvent&) {
    Globals& globals = app_.globals;
    // Copied once, so all counts of this run go to the same user record.
    slot_ = globals.buttonPressed;

    // Counted as the screen is made, whether or not the test is finished. A store that could
    // not be read is left alone: nothing of this run is saved then.
    users_ = UserStore::load(app_.storage);
    if (!users_) {
        logError("users.json could not be read: the answers of this test are not counted");
    }
    count("teststakenTST");

    if (!panel_.build(view())) {
        return;
    }

    // An unset length runs as 6, the chooser's first choice.
    questions_ = globals.numberOfQuestions.value_or(6);
    records_ = questionsDB::populateWithQuestions(
        questions_, testFlags(globals), app_.databasePath().string(), app_.engine.random());
    if (!records_.empty() && records_.size() < static_cast<std::size_t>(questions_)) {
        // The question bank fills every test while a chosen table has a row; fewer records
        // mean the database is missing or damaged. The test is as long as what was read, so
        // the diploma's score and length stay true.
        logError("test run: ", records_.size(), " of ", questions_, " questions could be read");
        questions_ = static_cast<int>(records_.size());
        globals.numberOfQuestions = questions_;
    }
    // Derived only after the length was corrected above; set earlier, the run would wait for
    // questions that do not exist.
    stepsLeft_ = questions_;
    recordsLeft_.clear();
    // Holds indices into records_, not copies, so records_ must keep its order and size during the
    // run.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        recordsLeft_.push_back(i);
    }
    // Starts with everything right and loses one per wrong answer: 12 questions with 3 mistakes
    // end at 9. The counts per category work the same way, while globals.qtype keeps the number
    // asked.
    rightCount_ = questions_;
    globals.qtype = TestCategories::tally(records_);
    rightCounts_ = globals.qtype;

    panel_.setAnswerHandler([this] { return accepting(); },
                            [this](int tile) { checkIfRight(tile); });
    if (DisplayObject* back = panel_.backButton()) {
        const Handle<DisplayObject> handle = back->shared();
        // Sets the scale outright but moves y by a difference, so each press with -20 needs
        // exactly one release or cancel with +20.
        auto raise = [handle](double scale, double dy) {
            if (DisplayObject* object = handle.get()) {
                object->xScale = scale;
                object->yScale = scale;
                object->y += dy;
            }
        };
        PressTouch::attach(app_.engine, *back,
                           {[this, raise] {
                                backHeld_ = true;
                                raise(backPressedScale, -backRise);
                                return true;
                            },
                            [this, raise] {
                                raise(1, backRise);
                                leaveFor("choosermenu");
                                // Stays set once the screen is leaving and is cleared when the
                                // scene change was refused.
                                backHeld_ = leaving_;
                            },
                            [this, raise] {
                                raise(1, backRise);
                                backHeld_ = false;
                            }});
    }

    // Checked after the back button got its handler, so the player can still leave once the alert
    // is closed.
    if (records_.empty()) {
        logError("test run: no question could be read from the question bank");
        systemalert::show(app_.engine, "エラー", "問題を読み込めませんでした。", {"OK"}, nullptr);
        return;
    }
    scope().startTimer(firstQuestionDelayMs, [this](int) { step(); });
}

void TestStarter::show(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did) {
        app_.engine.scenes().removeHidden();
    }
}

void TestStarter::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        leaving_ = true;
    }
}

// Null until the first question is loaded.
const QuestionRecord* TestStarter::current() const {
    return current_ ? &records_[*current_] : nullptr;
}

// Adds one to a counter of this user and writes the whole store at once. It returns silently
// without a store, because create has logged that already.
void TestStarter::count(std::string_view counter) {
    if (!users_) {
        return;
    }
    nlohmann::ordered_json* record = UserStore::record(*users_, slot_);
    if (record == nullptr) {
        logError("test run: no user record for slot ", slot_, "; ", counter, " not counted");
        return;
    }
    UserStore::count(*record, counter);
    if (auto saved = UserStore::save(app_.storage, *users_); !saved) {
        logError("users.json not saved after counting ", counter, ": ", saved.message);
    }
}

// Either brings in the next question or, when none is left or the panel is gone, ends the test.
void TestStarter::step() {
    if (leaving_) {
        return;
    }
    Group* panel = panel_.group().get();
    if (stepsLeft_ > 0 && panel != nullptr) {
        // The question is filled in and the panel put at its waiting place before the slide, so
        // the player sees only the new question come in.
        loadTestQ();
        panel->x = panel_.waitingX();
        scope().to(panel_.group().tweenTarget(), {{"x", panel_.restingX()}},
                   {.time = slideMs, .easing = easing::inOutQuint});
        return;
    }
    // Must be stored before the scene change, as the diploma reads the score while it is created.
    app_.globals.score = rightCount_;
    app_.globals.maxQtype = rightCounts_;
    leaveFor("diplomascreen");
}

void TestStarter::loadTestQ() {
    // The number has to be worked out before the countdown below: with 12 questions and 12 steps
    // left it is 12 + 1 - 12 = 1, and with 1 step left it is 12.
    panel_.setCounter(questions_ + 1 - stepsLeft_, questions_);
    --stepsLeft_;
    if (recordsLeft_.empty()) {
        return;
    }
    // Both ends of the range can be drawn, hence the - 1. Erasing the drawn index keeps a question
    // from coming twice.
    const int at = app_.engine.random().range(0, static_cast<int>(recordsLeft_.size()) - 1);
    current_ = recordsLeft_[static_cast<std::size_t>(at)];
    recordsLeft_.erase(recordsLeft_.begin() + at);
    panel_.loadTheTest(records_[*current_], app_.engine.random());
}

// Marks the chosen tile, plays the sound and updates the score. A question of unknown category
// still lowers the total when wrong, but touches no category count.
void TestStarter::checkIfRight(int tile) {
    // Set until the mark has faded in afterAnswer, so the lock spans the whole change of
    // questions.
    answerLock_ = true;
    const bool right = panel_.isRight(tile);
    const TestCategory* category = TestCategories::byKey(panel_.typeq());
    if (category == nullptr) {
        logError("test run: question of unknown category \"", panel_.typeq(), "\" not counted");
    }
    if (right) {
        app_.audio.play(app_.audiosfx.rightSND);
        panel_.showCircle(tile);
        if (category) {
            count(TestCategories::rightCounter(*category));
        }
    } else {
        if (category) {
            --(rightCounts_.*(category->counts));
            count(TestCategories::wrongCounter(*category));
        }
        --rightCount_;
        // After a mistake two marks show: the cross on the chosen tile and the circle on the right
        // one.
        panel_.showCross(tile);
        app_.audio.play(app_.audiosfx.wrongSND);
        panel_.showCircle(panel_.rightTile());
    }
    scope().startTimer(markDelayMs, [this, right](int) { afterAnswer(right); });
}

// Slides the panel out while the mark fades. Both take the same time, so the panel has left when
// step moves it back to its waiting place.
void TestStarter::afterAnswer(bool right) {
    scope().to(panel_.group().tweenTarget(), {{"x", panel_.leavingX()}},
               {.time = slideMs, .easing = easing::inOutQuint});
    const Handle<Image>& fading = right ? panel_.circle() : panel_.cross();
    scope().to(fading.tweenTarget(), {{"alpha", 0}},
               {.time = slideMs, .onComplete = [this, right] {
                    answerLock_ = false;
                    step();
                    // Only the cross was faded after a mistake, so the circle on the right tile
                    // still has to be hidden here.
                    if (!right) {
                        if (Image* circle = panel_.circle().get()) {
                            circle->alpha = 0;
                        }
                    }
                }});
}

bool TestStarter::leaveFor(std::string_view scene) {
    if (leaving_ || app_.engine.scenes().isChanging()) {
        return false;
    }
    // Only an accepted change marks the screen as leaving; after a refused one it can be asked for
    // again.
    leaving_ = app_.engine.scenes().gotoScene(scene, "fade", leaveMs);
    return leaving_;
}

}  // namespace maros

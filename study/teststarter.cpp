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
#include "shell/PressTouch.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/questionsDB.h"
#include "shell/systemalert.h"
#include "study/TestCategories.h"

namespace maros {

namespace {
constexpr double firstQuestionDelayMs = 1000;
constexpr double markDelayMs = 200;
constexpr double slideMs = 500;
constexpr double leaveMs = 800;
constexpr double backPressedScale = 0.8;
constexpr double backRise = 20;  // layout units
}  // namespace

TestStarter::TestStarter(App& app) : Screen(app, Discard::WhenShown), panel_(app) {}

void TestStarter::onCreate(const SceneEvent&) {
    Globals& globals = app().globals;
    slot_ = globals.buttonPressed;

    // Counted as the screen is made, whether or not the test is finished.
    count("teststakenTST");

    if (!panel_.build(view(), leaveBack())) {
        return;
    }

    questions_ = globals.numberOfQuestions.value_or(6);
    records_ = questionsDB::populateWithQuestions(
        questions_, globals.testFlags, app().databasePath().string(), app().engine.random());
    if (!records_.empty() && records_.size() < static_cast<std::size_t>(questions_)) {
        // The question bank fills every test while a chosen table has a row; fewer records
        // mean the database is missing or damaged. The test is as long as what was read, so
        // the diploma's score and length stay true.
        logError("test run: ", records_.size(), " of ", questions_, " questions could be read");
        questions_ = static_cast<int>(records_.size());
        globals.numberOfQuestions = questions_;
    }
    stepsLeft_ = questions_;
    recordsLeft_.clear();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        recordsLeft_.push_back(i);
    }
    rightCount_ = questions_;
    globals.qtype = TestCategories::tally(records_);
    rightCounts_ = globals.qtype;

    panel_.setAnswerHandler([this] { return accepting(); },
                            [this](int tile) { checkIfRight(tile); });
    if (DisplayObject* back = panel_.backButton()) {
        const Handle<DisplayObject> handle = back->shared();
        auto raise = [handle](double scale, double dy) {
            if (DisplayObject* object = handle.get()) {
                object->xScale = scale;
                object->yScale = scale;
                object->y += dy;
            }
        };
        PressTouch::attach(app().engine, *back,
                           {[this, raise] {
                                backHeld_ = true;
                                raise(backPressedScale, -backRise);
                                return true;
                            },
                            [this, raise] {
                                raise(1, backRise);
                                leave(scene::choosermenu, "fade", leaveMs);
                                backHeld_ = leaving();
                            },
                            [this, raise] {
                                raise(1, backRise);
                                backHeld_ = false;
                            }});
    }

    if (records_.empty()) {
        logError("test run: no question could be read from the question bank");
        systemalert::show(app().engine, "エラー", "問題を読み込めませんでした。", {"OK"}, nullptr);
        return;
    }
    after(firstQuestionDelayMs, [this] { step(); });
}

const QuestionRecord* TestStarter::current() const {
    return current_ ? &records_[*current_] : nullptr;
}

void TestStarter::count(std::string_view counter) {
    nlohmann::ordered_json* record = UserStore::record(app().users.table(), slot_);
    if (record == nullptr) {
        logError("test run: no user record for slot ", slot_, "; ", counter, " not counted");
        return;
    }
    UserStore::count(*record, counter);
    app().users.save();
}

void TestStarter::step() {
    Group* panel = panel_.group().get();
    if (stepsLeft_ > 0 && panel != nullptr) {
        loadTestQ();
        panel->x = panel_.waitingX();
        scope().to(panel_.group().tweenTarget(), {{"x", panel_.restingX()}},
                   {.time = slideMs, .easing = easing::inOutQuint});
        return;
    }
    app().globals.score = rightCount_;
    app().globals.maxQtype = rightCounts_;
    leave(scene::diplomascreen, "fade", leaveMs);
}

void TestStarter::loadTestQ() {
    panel_.setCounter(questions_ + 1 - stepsLeft_, questions_);
    --stepsLeft_;
    if (recordsLeft_.empty()) {
        return;
    }
    const int at = app().engine.random().range(0, static_cast<int>(recordsLeft_.size()) - 1);
    current_ = recordsLeft_[static_cast<std::size_t>(at)];
    recordsLeft_.erase(recordsLeft_.begin() + at);
    panel_.loadTheTest(records_[*current_], app().engine.random());
}

void TestStarter::checkIfRight(int tile) {
    answerLock_ = true;
    const bool right = panel_.isRight(tile);
    const TestCategory* category = TestCategories::byKey(panel_.typeq());
    if (category == nullptr) {
        logError("test run: question of unknown category \"", panel_.typeq(), "\" not counted");
    }
    if (right) {
        app().audio.play(app().audiosfx.rightSND);
        panel_.showCircle(tile);
        if (category) {
            count(TestCategories::rightCounter(*category));
        }
    } else {
        if (category) {
            --rightCounts_[category->category];
            count(TestCategories::wrongCounter(*category));
        }
        --rightCount_;
        panel_.showCross(tile);
        app().audio.play(app().audiosfx.wrongSND);
        panel_.showCircle(panel_.rightTile());
    }
    after(markDelayMs, [this, right] { afterAnswer(right); });
}

void TestStarter::afterAnswer(bool right) {
    // Pixels only: the answer's next step does not wait on these.
    scope().to(panel_.group().tweenTarget(), {{"x", panel_.leavingX()}},
               {.time = slideMs, .easing = easing::inOutQuint});
    const Handle<Image>& fading = right ? panel_.circle() : panel_.cross();
    scope().to(fading.tweenTarget(), {{"alpha", 0}}, {.time = slideMs});
    after(slideMs, [this, right] { nextAfterAnswer(right); });
}

void TestStarter::nextAfterAnswer(bool right) {
    answerLock_ = false;
    step();
    if (!right) {
        if (Image* circle = panel_.circle().get()) {
            circle->alpha = 0;
        }
    }
}

}  // namespace maros

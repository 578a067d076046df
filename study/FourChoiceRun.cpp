/*
 * Runs a quiz as a chain of delayed steps. start() queues step(), which loads a random question
 * and slides the panel in; a pressed tile then goes through checkIfRight(), afterAnswer() and
 * nextAfterAnswer(), which calls step() again until stepsLeft_ reaches zero and finished() runs.
 * answerLock_ covers the time from an answer to the next step(), and backHeld_ covers a press of
 * the back button; accepting() joins both with leaving(), and the panel asks it before an answer
 * is taken.
 */
#include "study/FourChoiceRun.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/PressTouch.h"
#include "shell/QuestionRecord.h"

namespace maros {

namespace {
constexpr double firstQuestionDelayMs = 1000;
constexpr double markDelayMs = 200;
constexpr double slideMs = 500;
constexpr double backPressedScale = 0.8;
constexpr double backRise = 20;  // layout units
}  // namespace

FourChoiceRun::FourChoiceRun(App& app) : Screen(app, Discard::WhenShown), panel_(app) {}

bool FourChoiceRun::buildPanel(std::string_view backScene) {
    if (!panel_.build(view(), leaveBack())) {
        return false;
    }
    panel_.setAnswerHandler([this] { return accepting(); },
                            [this](int tile) { checkIfRight(tile); });
    attachBack(backScene);
    return true;
}

void FourChoiceRun::attachBack(std::string_view backScene) {
    DisplayObject* back = panel_.backButton();
    if (back == nullptr) {
        return;
    }
    const Handle<DisplayObject> handle = back->shared();
    // The vertical move is relative, so a press (-20) must be followed by exactly one release or
    // cancel (+20), or the button drifts. The handle is looked up at the time of the call, because
    // the button may be gone by then.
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
                        [this, raise, scene = std::string(backScene)] {
                            raise(1, backRise);
                            leave(scene, "fade", leaveMs);
                            // When leave() has taken effect the flag stays set and answers remain
                            // blocked; otherwise answering is possible again.
                            backHeld_ = leaving();
                        },
                        [this, raise] {
                            raise(1, backRise);
                            backHeld_ = false;
                        }});
}

void FourChoiceRun::start(int count) {
    questions_ = count;
    stepsLeft_ = count;
    left_.clear();
    for (int i = 0; i < count; ++i) {
        left_.push_back(static_cast<std::size_t>(i));
    }
    after(firstQuestionDelayMs, [this] { step(); });
}

void FourChoiceRun::step() {
    Group* panel = panel_.group().get();
    if (stepsLeft_ > 0 && panel != nullptr) {
        // The question is loaded and the panel moved to its waiting place before the slide starts,
        // so the old question is not seen coming back in.
        loadTestQ();
        panel->x = panel_.waitingX();
        scope().to(panel_.group().tweenTarget(), {{"x", panel_.restingX()}},
                   {.time = slideMs, .easing = easing::inOutQuint});
        return;
    }
    finished();
}

void FourChoiceRun::loadTestQ() {
    // The counter must be set before the decrement: with 10 questions and 10 steps left it shows
    // 10 + 1 - 10 = 1, the first of 10.
    panel_.setCounter(questions_ + 1 - stepsLeft_, questions_);
    --stepsLeft_;
    if (left_.empty()) {
        return;
    }
    // Both ends of the range are included: with 3 indices left, the draw gives 0, 1 or 2. Erasing
    // the drawn entry is what keeps a question from being asked twice.
    const int at = app().engine.random().range(0, static_cast<int>(left_.size()) - 1);
    current_ = left_[static_cast<std::size_t>(at)];
    left_.erase(left_.begin() + at);
    panel_.loadTheTest(question(*current_), app().engine.random());
}

void FourChoiceRun::checkIfRight(int tile) {
    // Locked before anything else, so that a second tile cannot be answered while the marks are
    // shown.
    answerLock_ = true;
    const bool right = panel_.isRight(tile);
    answered(right);
    if (right) {
        app().audio.play(app().audiosfx.rightSND);
        panel_.showCircle(tile);
    } else {
        panel_.showCross(tile);
        app().audio.play(app().audiosfx.wrongSND);
        panel_.showCircle(panel_.rightTile());
    }
    after(markDelayMs, [this, right] { afterAnswer(right); });
}

void FourChoiceRun::afterAnswer(bool right) {
    // Pixels only: the answer's next step does not wait on these.
    scope().to(panel_.group().tweenTarget(), {{"x", panel_.leavingX()}},
               {.time = slideMs, .easing = easing::inOutQuint});
    // After a wrong answer the cross fades, while the circle on the right tile stays visible as
    // the panel slides out. nextAfterAnswer() hides that circle.
    const Handle<Image>& fading = right ? panel_.circle() : panel_.cross();
    scope().to(fading.tweenTarget(), {{"alpha", 0}}, {.time = slideMs});
    after(slideMs, [this, right] { nextAfterAnswer(right); });
}

void FourChoiceRun::nextAfterAnswer(bool right) {
    answerLock_ = false;
    // After the last question this calls finished(), and panel_ is still read below, so an
    // override of finished() must not destroy the screen on the spot.
    step();
    if (!right) {
        if (Image* circle = panel_.circle().get()) {
            circle->alpha = 0;
        }
    }
}

}  // namespace maros

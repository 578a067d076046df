#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/QuestionPanel.h"
#include "shell/Screen.h"

namespace maros {

class App;
struct QuestionRecord;

// The run of the four-choice screens (the test run and the favourites test): n questions of a
// source, each asked once in random order on the question panel, and the way out. The screen
// that derives from it gives the questions, what an answer counts and where the run ends.
//
// Timeline (ms), from start():
//   the first question slides in at 1000 (over 500), or with no question left the run ends
//   then (finished());
//   an answer, from its release at 0: answered() at 0, the marks and sound at 0; at 200 the
//   panel slides out and the mark fades (over 500); at 700 answers are taken again and the
//   next question slides in (over 500), or after the last one the run ends (finished()).
//   back (released): the back scene fades in (800).
//
// The answer lock: answers are taken only while none is being shown, while back is not held
// and while the screen is not leaving. Once the screen leaves, every pending step does
// nothing: a run ended by back never finishes, and the screen leaves once.
class FourChoiceRun : public Screen {
  public:
    static constexpr double leaveMs = 800;

    const QuestionPanel& panel() const { return panel_; }
    QuestionPanel& panel() { return panel_; }
    int stepsLeft() const { return stepsLeft_; }
    bool accepting() const { return !answerLock_ && !backHeld_ && !leaving(); }

  protected:
    explicit FourChoiceRun(App& app);

    // The panel in the view, its tiles and back button wired; false when its layout did not
    // load (the player was told, and is led back to the screen before).
    bool buildPanel(std::string_view backScene);
    // Starts a run of `count` questions drawn from question(0) .. question(count - 1).
    void start(int count);
    // The index of the question shown, once one is.
    std::optional<std::size_t> currentIndex() const { return current_; }

    virtual QuestionRecord question(std::size_t index) const = 0;
    // At the release of an answer, before its marks.
    virtual void answered(bool right) {}
    // After the last answer (or at once for an empty run): usually leave().
    virtual void finished() = 0;

  private:
    void attachBack(std::string_view backScene);
    void step();
    void loadTestQ();
    void checkIfRight(int tile);
    void afterAnswer(bool right);
    void nextAfterAnswer(bool right);

    QuestionPanel panel_;
    int questions_ = 0;
    std::vector<std::size_t> left_;  // indices of the questions not yet asked
    std::optional<std::size_t> current_;
    int stepsLeft_ = 0;
    bool answerLock_ = false;
    bool backHeld_ = false;  // the back button's press also stops answers
};

}  // namespace maros

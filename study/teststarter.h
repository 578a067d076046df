#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "shell/CategoryCounts.h"
#include "shell/QuestionRecord.h"
#include "study/QuestionPanel.h"

namespace maros {

class App;

// The test run: globals.numberOfQuestions questions over the chosen categories, one at a time
// on the question panel. Every answer is counted in the user's statistics at once; after the
// last one the result goes to globals and the test diploma opens. The test itself is counted
// (teststakenTST) as the screen is made, finished or not.
//
// One answer, from its release at 0 ms: marks, sound and counters at 0; the panel slides out
// and the mark fades from 200 to 700 ms; answers are taken again from 700 ms, while the next
// question slides in (or the fade to the diploma starts).
//
// Once the screen is leaving (its hide has begun), steps still pending neither show a question
// nor end the run: they can no longer write the result or open the diploma. The scene's scope
// cancels them when the screen is discarded.
class TestStarter : public Scene {
  public:
    explicit TestStarter(App& app);

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    // Read by tests.
    const QuestionPanel& panel() const { return panel_; }
    QuestionPanel& panel() { return panel_; }
    const std::vector<QuestionRecord>& records() const { return records_; }
    const QuestionRecord* current() const;
    int stepsLeft() const { return stepsLeft_; }
    int rightCount() const { return rightCount_; }
    const CategoryCounts& rightCounts() const { return rightCounts_; }
    bool accepting() const { return !answerLock_ && !backHeld_ && !leaving_; }

  private:
    void count(std::string_view counter);
    void step();
    void loadTestQ();
    void checkIfRight(int tile);
    void afterAnswer(bool right);
    // False when the screen is already leaving or a scene change is under way.
    bool leaveFor(std::string_view scene);

    App& app_;
    QuestionPanel panel_;
    std::optional<nlohmann::ordered_json> users_;  // absent: users.json could not be read
    int slot_ = 0;
    int questions_ = 0;  // N
    std::vector<QuestionRecord> records_;
    std::vector<std::size_t> recordsLeft_;  // indices into records_
    std::optional<std::size_t> current_;
    int stepsLeft_ = 0;
    bool answerLock_ = false;
    bool backHeld_ = false;  // the back button's press also stops answers
    bool leaving_ = false;
    int rightCount_ = 0;
    CategoryCounts rightCounts_;
};

}  // namespace maros

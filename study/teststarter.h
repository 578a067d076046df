#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "shell/Category.h"
#include "shell/QuestionRecord.h"
#include "study/FourChoiceRun.h"

namespace maros {

class App;

// The test run: globals.numberOfQuestions questions over the chosen categories, one at a time
// on the question panel. Every answer is counted in the user's statistics at once; after the
// last one the result goes to globals and the test diploma opens. The test itself is counted
// (teststakenTST) as the screen is made, finished or not.
//
// Timeline (ms):
//   made:      teststakenTST counted; the first question slides in at 1000 (over 500)
//   an answer, from its release at 0: marks, sound and counters at 0; at 200 the panel
//              slides out and the mark fades (over 500); at 700 answers are taken again and
//              the next question slides in (over 500), or after the last one the result goes
//              to globals and the diploma fades in (800)
//   back:      the chooser fades in (800)
//
// Once the screen is leaving, steps still pending neither show a question nor end the run:
// they can no longer write the result or open the diploma.
class TestStarter : public FourChoiceRun {
  public:
    explicit TestStarter(App& app);

    // Read by tests.
    const std::vector<QuestionRecord>& records() const { return records_; }
    const QuestionRecord* current() const;
    int rightCount() const { return rightCount_; }
    const CategoryCounts& rightCounts() const { return rightCounts_; }

  private:
    void onCreate(const SceneEvent& event) override;
    QuestionRecord question(std::size_t index) const override { return records_[index]; }
    void answered(bool right) override;
    void finished() override;

    void count(std::string_view counter);

    int slot_ = 0;
    std::vector<QuestionRecord> records_;
    int rightCount_ = 0;
    CategoryCounts rightCounts_;
};

}  // namespace maros

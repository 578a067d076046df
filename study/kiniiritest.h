#pragma once

#include <cstddef>
#include <vector>

#include "shell/FavouriteEntry.h"
#include "study/FourChoiceRun.h"

namespace maros {

class App;

// The favourites test: every favourite of the user (all categories, read from kiniiri.json as
// the screen is made) asked once in random order on the test run's question panel, with its
// marks, sounds and answer lock (FourChoiceRun). The entry's FRONT is the question, BACK the
// right answer, WRONG1 to WRONG3 the wrong ones; a text the entry lacks shows "". It counts
// nothing and writes no file, and it ends in the favourites list, after the last answer or
// from back.
//
// Timeline (ms):
//   made:      the first question slides in at 1000 (over 500); with no favourites the
//              favourites list fades in at 1000 (800) instead
//   an answer, from its release at 0: marks and sound at 0; at 200 the panel slides out and
//              the mark fades (over 500); at 700 answers are taken again and the next question
//              slides in (over 500), or after the last one the favourites list fades in (800)
//   back:      the favourites list fades in (800)
//
// The screen leaves once: after back, the last answer's pending step does nothing.
class KiniiriTest : public FourChoiceRun {
  public:
    explicit KiniiriTest(App& app);

    // Read by tests.
    const std::vector<FavouriteEntry>& entries() const { return entries_; }
    const FavouriteEntry* current() const;

  private:
    void onCreate(const SceneEvent& event) override;
    QuestionRecord question(std::size_t index) const override;
    void finished() override;

    std::vector<FavouriteEntry> entries_;
};

}  // namespace maros

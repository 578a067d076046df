#pragma once

#include <string>

#include "shell/Screen.h"
#include "study/FlipcardList.h"

namespace maros {

class App;
struct QuestionRecord;

// The flipcard list of one subcategory (globals.gKind, globals.gSubKind, set by the category
// screen that opens it): the subcategory's explanation cards, then its question cards, each
// group in stored order, in one scrolling list (FlipcardList) built whole when the screen is
// made. A question card's heart starts on when the user's favourites hold its identity (its
// question, its right answer and gKind; the subcategory is no part of it). Turning a heart on
// appends the favourite (category gKind, its question, right and three wrong answers) to the
// user's list, turning it off removes every entry of that identity; kiniiri.json is saved
// at once either way. `back` returns to the scene named by gKind.
//
// A subcategory without rows shows only the background and `back`.
//
// Timeline (ms): a tap on a card turns it (100 + 100); a heart tap saves at once and blocks
// the heart for 300; back fades to the category screen (300).
class FlipScreen : public Screen {
  public:
    explicit FlipScreen(App& app);

    // Read by tests.
    const FlipcardList& list() const { return list_; }

  private:
    void onCreate(const SceneEvent& event) override;
    void onHeart(const Flipcard& card, const QuestionRecord& record);

    FlipcardList list_;
    std::string kind_;
    int slot_ = 0;
};

}  // namespace maros

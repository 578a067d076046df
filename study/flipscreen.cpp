/*
 * Builds one list from two database reads and passes each heart tap straight on to the favourites
 * table. onCreate stores the category and user slot before any card is made, because the starting
 * hearts and the later taps in onHeart must look up the same slot and category. If the layout or
 * the list cannot be created, it stops there and adds no cards.
 */
#include "study/flipscreen.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "shell/App.h"
#include "shell/FavouriteStore.h"
#include "shell/QuestionRecord.h"
#include "shell/questionsDBgakushuu.h"
#include "shell/setumeiDB.h"

namespace maros {

namespace {
constexpr double tallBackDrop = 30;  // layout units, times scaling
}  // namespace

FlipScreen::FlipScreen(App& app) : Screen(app, Discard::WhenShown) {}

void FlipScreen::onCreate(const SceneEvent&) {
    Globals& globals = app().globals;
    kind_ = globals.gKind;
    slot_ = globals.buttonPressed;
    if (!loadLayout("t_flipscreen")) {
        return;
    }
    onButton("back", [this] { leave(app().globals.gKind); });
    if (DisplayObject* back = find("back"); back != nullptr && tall()) {
        back->y += tallBackDrop * scaling();
    }
    const FlipcardList::Shape shape{0};
    if (!list_.create(app().engine, scope(), globals.fit(), layout(), shape)) {
        return;
    }

    const std::string database = app().databasePath().string();
    // Runs on through both loops, so after three explanation cards the first question card gets
    // place 4.
    int place = 0;
    for (const ExplanationRecord& row :
         setumeiDB::populateWithQuestions(kind_, globals.gSubKind, database)) {
        list_.add({++place, row.FRONT, row.BACK, Flipcard::Kind::Explanation, false, {}});
    }
    const auto& favourites = app().favourites.table();
    for (const QuestionRecord& row :
         questionsDBgakushuu::populateWithQuestions(kind_, globals.gSubKind, database)) {
        const FavouriteEntry identity{kind_, row.questionJP, row.an1JP, {}, {}, {}};
        // The callback copies row, since the loop's record is gone by the time a heart is tapped.
        list_.add({++place, row.questionJP, row.an1JP, Flipcard::Kind::Question,
                   FavouriteStore::contains(favourites, slot_, identity),
                   [this, row](Flipcard& card) { onHeart(card, row); }});
    }
}

void FlipScreen::onHeart(const Flipcard& card, const QuestionRecord& record) {
    const FavouriteEntry entry{kind_,        record.questionJP, record.an1JP,
                               record.an2JP, record.an3JP,      record.an4JP};
    auto& favourites = app().favourites.table();
    // The card has already switched when this runs, so heartOn gives the new state.
    if (card.heartOn()) {
        FavouriteStore::add(favourites, slot_, entry);
    } else {
        FavouriteStore::remove(favourites, slot_, entry);
    }
    app().favourites.save();
}

}  // namespace maros

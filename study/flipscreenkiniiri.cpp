/*
 * Shows the stored favourites as cards and holds heart changes back until the screen goes.
 * onCreate lifts the test button out of the layout, still hidden, then createSV fills the list and
 * shows the button only if there are favourites to test. onHeart edits nothing but pending_, and
 * willHide applies those marks to the table and saves it, so this screen leaves the table
 * untouched while the cards are in use.
 */
#include "study/flipscreenkiniiri.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/ui/ScrollView.h"
#include "shell/App.h"
#include "shell/FavouriteStore.h"
#include "shell/SceneNames.h"
#include "study/kiniiriDB.h"

namespace maros {

namespace {
constexpr double tallBackDrop = 30;  // layout units, times scaling
constexpr double tallTestDrop = 10;  // content units, times scaling
constexpr double bottomRoom = 500;   // below the last card, above the test button
}  // namespace

FlipScreenKiniiri::FlipScreenKiniiri(App& app) : Screen(app, Discard::WhenShown) {}

DisplayObject* FlipScreenKiniiri::find(std::string_view name) const {
    // Both handles are empty until liftTestButton has filled them, which is why that method looks
    // the two up with Screen::find instead.
    if (name == "test") {
        return test_.get();
    }
    if (name == "testshadow") {
        return testShadow_.get();
    }
    return Screen::find(name);
}

void FlipScreenKiniiri::onCreate(const SceneEvent&) {
    slot_ = app().globals.buttonPressed;
    if (!loadLayout("t_kiniiri")) {
        return;
    }
    liftTestButton();
    if (DisplayObject* back = find("back"); back != nullptr && tall()) {
        back->y += tallBackDrop * scaling();
    }
    onButton("back", [this] { leave(app().globals.gKind); });
    onButton("test", [this] { leave(scene::kiniiritest); });
    pending_.clear();
    createSV();
}

void FlipScreenKiniiri::liftTestButton() {
    DisplayObject* shadow = Screen::find("testshadow");
    DisplayObject* test = Screen::find("test");
    if (shadow == nullptr || test == nullptr) {
        logError("t_kiniiri: test or testshadow missing");
        return;
    }
    // Hidden until createSV finds a favourite; with none, the button must not open an empty test.
    shadow->alpha = 0;
    test->alpha = 0;
    // The shadow goes in first so that the button lies over it.
    view().insert(shadow->shared());
    view().insert(test->shared());
    testShadow_ = shadow->shared();
    test_ = test->shared();
    if (tall()) {
        test->y += tallTestDrop * scaling();
    }
    app().globals.scaleME(*test);
}

void FlipScreenKiniiri::createSV() {
    const Globals& globals = app().globals;
    const ScreenFit& fit = globals.fit();
    const FlipcardList::Shape shape{bottomRoom};
    if (!list_.create(app().engine, scope(), fit, layout(), shape)) {
        return;
    }
    const std::vector<FavouriteEntry> favourites =
        kiniiriDB::populateWithQuestions(app().favourites.table(), slot_, globals.gKind);
    if (favourites.empty()) {
        const std::string_view front =
            globals.gKind == scene::gakushuu ? emptyAllText : emptyCategoryText;
        list_.add({1,
                   std::string(front),
                   std::string(emptyHint),
                   Flipcard::Kind::Explanation,
                   false,
                   {}});
    } else {
        setShown("test", true);
        setShown("testshadow", true);
        int place = 0;
        for (const FavouriteEntry& entry : favourites) {
            // Takes the entry's own category, not gKind: in the view of all favourites gKind is
            // "gakushuu", and a removal under that name would miss the entry. The callback keeps a
            // copy, as the favourites vector ends with this method.
            const FavouriteEntry identity{entry.category, entry.FRONT, entry.BACK, {}, {}, {}};
            list_.add({++place, entry.FRONT, entry.BACK, Flipcard::Kind::Question, true,
                       [this, identity](Flipcard& card) { onHeart(card, identity); }});
        }
    }
    list_.view()->scrollTo(0);
}

void FlipScreenKiniiri::onHeart(const Flipcard& card, const FavouriteEntry& identity) {
    if (card.heartOn()) {
        std::erase_if(pending_, [&](const FavouriteEntry& e) { return e.sameCard(identity); });
    } else {
        pending_.push_back(identity);
    }
}

void FlipScreenKiniiri::willHide(const SceneEvent&) {
    auto& favourites = app().favourites.table();
    // An identity marked twice does no harm, as the first removal takes every entry of it.
    for (const FavouriteEntry& identity : pending_) {
        FavouriteStore::remove(favourites, slot_, identity);
    }
    app().favourites.save();
}

}  // namespace maros

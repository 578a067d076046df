/*
 * Feeds the user's favourites to the inherited question run. onCreate fills entries_ before start,
 * which gets only their number; from then on questions go by index, and question and current look
 * them up there.
 */
#include "study/kiniiritest.h"

#include "shell/App.h"
#include "shell/FavouriteStore.h"
#include "shell/QuestionRecord.h"
#include "shell/SceneNames.h"

namespace maros {

KiniiriTest::KiniiriTest(App& app) : FourChoiceRun(app) {}

void KiniiriTest::onCreate(const SceneEvent&) {
    if (!buildPanel(scene::flipscreenkiniiri)) {
        return;
    }
    entries_ = FavouriteStore::entries(app().favourites.table(), app().globals.buttonPressed);
    start(static_cast<int>(entries_.size()));
}

const FavouriteEntry* KiniiriTest::current() const {
    const auto index = currentIndex();
    // Points into entries_, so it holds only while that vector is unchanged; null means no
    // question is current.
    return index ? &entries_[*index] : nullptr;
}

QuestionRecord KiniiriTest::question(std::size_t index) const {
    // The panel marks the tile showing an1JP right; no category rides on the question.
    const FavouriteEntry& entry = entries_[index];
    return {entry.FRONT, entry.BACK, entry.WRONG1, entry.WRONG2, entry.WRONG3, ""};
}

void KiniiriTest::finished() {
    leave(scene::flipscreenkiniiri, "fade", leaveMs);
}

}  // namespace maros

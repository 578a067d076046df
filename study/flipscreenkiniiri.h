#pragma once

#include <string_view>
#include <vector>

#include "engine/display/Handle.h"
#include "shell/FavouriteEntry.h"
#include "shell/Screen.h"
#include "study/FlipcardList.h"

namespace maros {

class App;
class DisplayObject;

// The favourites list: the user's favourite cards as question cards with their hearts on, all
// of them when opened from the study menu (globals.gKind "gakushuu"), else those of the
// category gKind, in stored order (kiniiriDB). Without any, one explanation card says so and
// turns to a hint, and the test button stays hidden.
//
// Turning a heart off marks its card's identity (question, right answer, the entry's own
// category) for removal, turning it on again takes the mark back; the removals reach
// kiniiri.json only as the screen starts to hide, on every exit, and the file is saved then
// even when nothing was marked. `test` opens the favourites test over all favourites, `back`
// the scene named by gKind.
//
// `test` and its shadow leave the layout for the top of the scene, keeping their coordinates
// there, so that the cards scroll under them.
//
// Timeline (ms): a tap on a card turns it (100 + 100); a heart tap blocks the heart for 300;
// back and test fade out (300), and the removals are written as the fade starts.
class FlipScreenKiniiri : public Screen {
  public:
    static constexpr std::string_view emptyAllText = "お気に入りカルタがまだありません。";
    static constexpr std::string_view emptyCategoryText =
        "この分野のお気に入りカルタがまだありません。";
    static constexpr std::string_view emptyHint =
        "各分野に入っているカルタのハートマークをタッチすると「お気にいり」に登録できます。";

    explicit FlipScreenKiniiri(App& app);

    // Read by tests.
    const FlipcardList& list() const { return list_; }
    const std::vector<FavouriteEntry>& pendingRemovals() const { return pending_; }
    DisplayObject* find(std::string_view name) const override;

  private:
    void onCreate(const SceneEvent& event) override;
    void willHide(const SceneEvent& event) override;
    void liftTestButton();
    void createSV();
    void onHeart(const Flipcard& card, const FavouriteEntry& identity);

    FlipcardList list_;
    std::vector<FavouriteEntry> pending_;  // identities to remove as the screen hides
    Handle<DisplayObject> test_;
    Handle<DisplayObject> testShadow_;
    int slot_ = 0;
};

}  // namespace maros

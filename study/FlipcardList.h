#pragma once

#include <memory>
#include <vector>

#include "engine/display/Handle.h"
#include "study/Flipcard.h"

namespace maros {

class Engine;
class OwnerScope;
class ScrollView;
class TiledLayout;
struct ScreenFit;

// The scrolling list of flipcards that the flipcard list and the favourites list show: a
// vertical scroll view (no horizontal scrolling, no background) in the layer group of the
// layout's `cardreg` marker, so that the cards pass under the layers above it (the back button
// and its shadow). Card i lies at y = 500 x i of its content.
//
// The window is W x H from the top of the layer group, centred on the layout's 1536-wide
// canvas (its left edge at -13.5): the layout is anchored on the box of all it holds, so a
// window reaching beyond the canvas on one side only would push the background off the other
// edge of the screen. On a tall screen (safe-area ratio above 1.8) the window reaches from the
// top of the safe area to its bottom instead, so that the cards scroll clear of the notch and
// the home bar, the first card rests under the back button and the last one scrolls fully into
// view.
class FlipcardList {
  public:
    struct Shape {
        double bottomPadding = 0;  // units of room below the last card
    };

    static constexpr double canvasWidth = 1536;  // layout units

    // Makes the scroll view; false (logged) when the layout has no `cardreg`.
    bool create(Engine& engine, OwnerScope& scope, const ScreenFit& fit, const TiledLayout& layout,
                const Shape& shape);

    // Makes a card at its place; the list owns it. Null before create().
    Flipcard* add(Flipcard::Content content);

    const Handle<ScrollView>& view() const { return view_; }
    const std::vector<std::shared_ptr<Flipcard>>& cards() const { return cards_; }

  private:
    Engine* engine_ = nullptr;
    OwnerScope* scope_ = nullptr;
    double centreX_ = 0;
    Handle<ScrollView> view_;
    std::vector<std::shared_ptr<Flipcard>> cards_;
};

}  // namespace maros

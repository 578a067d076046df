/*
 * Sets up the scrolling list that holds the cards and adds cards to it. create() must succeed
 * before add() can make anything, because it stores the engine, scope, centre and view that each
 * new card is built with.
 */
#include "study/FlipcardList.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/tiled/TiledLayout.h"
#include "engine/ui/ScrollView.h"
#include "shell/globals.h"

namespace maros {

bool FlipcardList::create(Engine& engine, OwnerScope& scope, const ScreenFit& fit,
                          const TiledLayout& layout, const Shape& shape) {
    DisplayObject* marker = layout.findObject("cardreg");
    // The marker only shows which layer takes the list; its own position is not used.
    Group* layer = marker != nullptr ? marker->parent() : nullptr;
    if (layer == nullptr) {
        logError(layout.sourceName(), ": no cardreg marker; the cards have no place");
        return false;
    }
    engine_ = &engine;
    scope_ = &scope;
    centreX_ = fit.W / 2;
    ScrollViewOptions options;
    options.left = (canvasWidth - fit.W) / 2;
    options.width = fit.W;
    options.height = fit.H;
    options.bottomPadding = shape.bottomPadding;
    view_ = ScrollView::create(engine, layer, options);
    view_->name = "cards";
    // A ratio of 1.78 keeps the full-height view, while 2.0 gets one cut down by the top and
    // bottom insets.
    if (fit.screenRatio > 1.8) {
        // The window lies inside the background's height, so placing it leaves the layout's
        // box, and with it the layer's placement, as it is.
        const Point top = layer->contentToLocal(fit.W / 2, fit.topInset);
        const Point bottom = layer->contentToLocal(fit.W / 2, fit.H - fit.bottomInset);
        // The view is placed by its middle: edges at 100 and 1900 in the layer give y 1000 and
        // height 1800.
        view_->y = (top.y + bottom.y) / 2;
        view_->setViewSize(fit.W, bottom.y - top.y);
    }
    return true;
}

Flipcard* FlipcardList::add(Flipcard::Content content) {
    ScrollView* view = view_.get();
    // Also protects the dereferences of engine_ and scope_ below, which are set before the view
    // is.
    if (view == nullptr) {
        return nullptr;
    }
    cards_.push_back(Flipcard::make(*engine_, *scope_, *view, centreX_, std::move(content)));
    return cards_.back().get();
}

}  // namespace maros

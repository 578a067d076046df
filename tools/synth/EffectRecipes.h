#pragma once

namespace maros {

class RecipeBook;

// The one-shot effects: interface sounds (tap, right, wrong, star, stamp), banners and the
// fanfare, the dragon's roar, and the animation events' steps, hits, falls and props.
class EffectRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

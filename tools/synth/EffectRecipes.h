#pragma once

namespace maros {

class RecipeBook;

class EffectRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

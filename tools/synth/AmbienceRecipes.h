#pragma once

namespace maros {

class RecipeBook;

class AmbienceRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

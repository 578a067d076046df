#pragma once

namespace maros {

class RecipeBook;

class MusicRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

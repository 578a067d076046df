#pragma once

namespace maros {

class RecipeBook;

class VoiceRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

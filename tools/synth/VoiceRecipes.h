#pragma once

namespace maros {

class RecipeBook;

// The cries of the fighters: hurt ("ouch") and defeated ("die") for the male and the female
// hero and for nine creature timbres.
class VoiceRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

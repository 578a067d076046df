#pragma once

namespace maros {

class RecipeBook;

// The looping pieces: the world map's, each world's battle music, the two boss pieces, the
// conquest piece and the dragon king's.
class MusicRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

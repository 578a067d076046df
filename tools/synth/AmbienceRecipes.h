#pragma once

namespace maros {

class RecipeBook;

// The looping ambience of the battles, the stage maps and the dragon scenes: forests at
// morning and noon, night insects and frogs, a howling night, cicadas, rain, crows, wind and
// a blizzard.
class AmbienceRecipes {
  public:
    static void addTo(RecipeBook& book);
};

}  // namespace maros

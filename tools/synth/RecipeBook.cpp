/*
 * Collects named sound recipes and turns a name into a finished signal. render() looks the recipe
 * up, calls its function for the raw sound and passes that to master(), which sets edges and
 * loudness according to kind. standard() supplies the shared book, filled from the four recipe
 * groups.
 */
#include "tools/synth/RecipeBook.h"

#include "tools/synth/AmbienceRecipes.h"
#include "tools/synth/EffectRecipes.h"
#include "tools/synth/MusicRecipes.h"
#include "tools/synth/VoiceRecipes.h"

namespace maros {

const RecipeBook& RecipeBook::standard() {
    // Built once, on the first call; later callers share the same constant book.
    static const RecipeBook book = [] {
        RecipeBook b;
        EffectRecipes::addTo(b);
        VoiceRecipes::addTo(b);
        MusicRecipes::addTo(b);
        AmbienceRecipes::addTo(b);
        return b;
    }();
    return book;
}

void RecipeBook::add(Recipe recipe) {
    recipes_.push_back(std::move(recipe));
}

const RecipeBook::Recipe* RecipeBook::find(const std::string& name) const {
    // The first match wins, so a recipe added later under a name already taken appears in all()
    // but cannot be found here.
    for (const Recipe& r : recipes_) {
        if (r.name == name) {
            // Points into the vector, so a later add() may leave the pointer dangling.
            return &r;
        }
    }
    return nullptr;
}

std::optional<Signal> RecipeBook::render(const std::string& name) const {
    const Recipe* recipe = find(name);
    if (!recipe) {
        return std::nullopt;
    }
    Signal signal = recipe->render();
    master(signal, recipe->kind, recipe->levelDb);
    return signal;
}

void RecipeBook::master(Signal& signal, Kind kind, float levelDb) {
    switch (kind) {
        case Kind::Effect:
            // The order matters: the fade must land on the trimmed end, and the level is set last
            // because trimming and fading can change the peak. With levelDb -3 the peak ends at
            // -4.5 dBFS.
            signal.trimTail(-60.0f, 20.0f);
            signal.fadeEdges(0.5f, 15.0f);
            signal.normalisePeak(-1.5f + levelDb);
            break;
        case Kind::Voice:
            // Cries differ in roughness and so in peak factor; match them by loudness.
            signal.trimTail(-60.0f, 20.0f);
            signal.fadeEdges(0.5f, 15.0f);
            // levelDb moves only the RMS target; the -3 dB ceiling stays and can hold a peaky
            // sound below that target.
            signal.normaliseRms(-15.0f + levelDb, -3.0f);
            break;
        case Kind::Music:
            // Loops are neither trimmed nor faded, since either would break the join between last
            // and first frame.
            signal.normaliseRms(-21.0f + levelDb, -3.0f);
            break;
        case Kind::Ambience:
            signal.normaliseRms(-30.0f + levelDb, -8.0f);
            break;
    }
}

std::string RecipeBook::kindName(Kind kind) {
    switch (kind) {
        case Kind::Effect:
            return "effect";
        case Kind::Voice:
            return "voice";
        case Kind::Music:
            return "music";
        case Kind::Ambience:
            return "ambience";
    }
    return "";
}

std::optional<RecipeBook::Kind> RecipeBook::parseKind(const std::string& name) {
    // Compares with kindName() so that both directions share one spelling. A new kind must join
    // this list as well, or its name will not parse.
    for (Kind k : {Kind::Effect, Kind::Voice, Kind::Music, Kind::Ambience}) {
        if (kindName(k) == name) {
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace maros

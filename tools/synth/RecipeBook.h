#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/synth/Signal.h"

namespace maros {

// Every sound the synthesiser can make, by recipe name. A recipe renders its raw sound; the
// book then masters it by kind, so that loudness is balanced across the app:
// - effect: mono one-shot, peak at its level (default -1.5 dBFS), tail trimmed;
// - voice: mono one-shot, RMS -15 dBFS, peak at most -3 dBFS;
// - music: stereo loop, RMS -21 dBFS, peak at most -3 dBFS (the app also plays the music
//   channel at 30 % until the player changes it);
// - ambience: stereo loop, RMS -30 dBFS, peak at most -8 dBFS, a bed under music and effects.
// Loops are rendered whole and seamless: sample n-1 leads into sample 0.
class RecipeBook {
  public:
    enum class Kind { Effect, Voice, Music, Ambience };

    struct Recipe {
        std::string name;
        Kind kind;
        std::function<Signal()> render;
        float levelDb = 0.0f;  // change of the kind's target level, in dB (negative: quieter)
    };

    // The app's recipes.
    static const RecipeBook& standard();

    void add(Recipe recipe);
    const Recipe* find(const std::string& name) const;
    const std::vector<Recipe>& all() const { return recipes_; }

    // The recipe rendered and mastered; nothing when the name is unknown.
    std::optional<Signal> render(const std::string& name) const;

    static bool loops(Kind kind) { return kind == Kind::Music || kind == Kind::Ambience; }
    static std::string kindName(Kind kind);
    static std::optional<Kind> parseKind(const std::string& name);
    static void master(Signal& signal, Kind kind, float levelDb);

  private:
    std::vector<Recipe> recipes_;
};

}  // namespace maros

// The sound synthesiser of the asset pipeline.
//
//   synth render RECIPE OUT.wav   render one recipe to a 16-bit WAV; a looping recipe is
//                                 written with kLoopContext frames of wrap-around on each side
//   synth retag RECIPE FILE.mp3   for a looping recipe, make the MP3's gapless fields drop
//                                 that context again (no change for one-shot recipes)
//   synth view RECIPE OUT.png [S] draw the first S seconds (default 20) of a recipe's sound:
//                                 waveform and frequency picture, for judging it by eye
//   synth check MANIFEST          every line names a known recipe of the right kind
//   synth list                    every recipe with its kind
//
// Exit status 0 on success, 1 on any failure, with the reason in the log.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "tools/synth/LameTag.h"
#include "tools/synth/Manifest.h"
#include "tools/synth/RecipeBook.h"
#include "tools/synth/SoundPicture.h"
#include "tools/synth/WavWriter.h"

namespace {

// Frames of a loop's own neighbourhood written before and after it for the encoder.
constexpr int kLoopContext = 1536;

int usage() {
    maros::logError(
        "usage: synth render RECIPE OUT.wav | retag RECIPE FILE.mp3 | view RECIPE OUT.png "
        "[SECONDS] | check MANIFEST | list");
    return 1;
}

const maros::RecipeBook::Recipe* recipeOrLog(const std::string& name) {
    const auto* recipe = maros::RecipeBook::standard().find(name);
    if (!recipe) {
        maros::logError("synth: no recipe named \"", name, "\" (see synth list)");
    }
    return recipe;
}

int render(const std::string& name, const std::string& out) {
    const auto* recipe = recipeOrLog(name);
    if (!recipe) {
        return 1;
    }
    auto signal = maros::RecipeBook::standard().render(name);
    if (signal->frames() == 0) {
        maros::logError("synth: recipe \"", name, "\" rendered nothing");
        return 1;
    }
    if (maros::RecipeBook::loops(recipe->kind)) {
        signal = signal->withWrapContext(kLoopContext);
    }
    if (auto error = maros::WavWriter::write(out, *signal)) {
        maros::logError("synth: ", *error);
        return 1;
    }
    return 0;
}

int retag(const std::string& name, const std::string& file) {
    const auto* recipe = recipeOrLog(name);
    if (!recipe) {
        return 1;
    }
    if (!maros::RecipeBook::loops(recipe->kind)) {
        return 0;
    }
    if (auto error = maros::LameTag::extendFile(file, kLoopContext)) {
        maros::logError("synth: ", *error);
        return 1;
    }
    return 0;
}

int view(const std::string& name, const std::string& png, double seconds) {
    if (!recipeOrLog(name)) {
        return 1;
    }
    if (!(seconds > 0.0)) {
        maros::logError("synth: the length to draw must be a positive number of seconds");
        return 1;
    }
    const auto signal = maros::RecipeBook::standard().render(name);
    if (auto error = maros::SoundPicture::write(*signal, png, seconds)) {
        maros::logError("synth: ", *error);
        return 1;
    }
    return 0;
}

int check(const std::string& path) {
    auto loaded = maros::Manifest::load(path);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        maros::logError("synth: ", *error);
        return 1;
    }
    int failures = 0;
    for (const auto& entry : std::get<0>(loaded)) {
        const auto* recipe = maros::RecipeBook::standard().find(entry.recipe);
        if (!recipe) {
            maros::logError(path, ": line ", entry.line, ": no recipe named \"", entry.recipe,
                            "\"");
            ++failures;
        } else if (recipe->kind != entry.kind) {
            maros::logError(path, ": line ", entry.line, ": recipe \"", entry.recipe,
                            "\" is of kind ", maros::RecipeBook::kindName(recipe->kind), ", not ",
                            maros::RecipeBook::kindName(entry.kind));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "render" && argc == 4) {
        return render(argv[2], argv[3]);
    }
    if (command == "retag" && argc == 4) {
        return retag(argv[2], argv[3]);
    }
    if (command == "view" && (argc == 4 || argc == 5)) {
        return view(argv[2], argv[3], argc == 5 ? std::atof(argv[4]) : 20.0);
    }
    if (command == "check" && argc == 3) {
        return check(argv[2]);
    }
    if (command == "list" && argc == 2) {
        for (const auto& recipe : maros::RecipeBook::standard().all()) {
            std::printf("%s %s\n", recipe.name.c_str(),
                        maros::RecipeBook::kindName(recipe.kind).c_str());
        }
        return 0;
    }
    return usage();
}

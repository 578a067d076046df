#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/synth/RecipeBook.h"

namespace maros {

// The list of every sound file the app plays: one line per file, "path recipe kind", the
// path under the resource folder, '#' starting a comment. The build renders each line; the
// tests check each delivered file against its kind.
class Manifest {
  public:
    struct Entry {
        std::string path;  // e.g. "SFX/music/fest.mp3"
        std::string recipe;
        RecipeBook::Kind kind;
        int line;
    };

    // The entries, or a message naming the first bad line.
    static std::variant<std::vector<Entry>, std::string> parse(const std::string& text);
    static std::variant<std::vector<Entry>, std::string> load(const std::string& path);
};

}  // namespace maros

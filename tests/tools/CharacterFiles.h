#pragma once

#include <memory>
#include <string>
#include <vector>

namespace maros {
class Atlas;
struct SkeletonData;
}  // namespace maros

namespace maros::testing {

// Where the app finds a character: the skeleton JSON and atlas under the resource folder, and
// the load scale the screens give it.
struct CharacterFile {
    std::string label;
    std::string folder;  // relative to the resource folder, ends in '/'
    std::string stem;    // file name of the JSON and the atlas without extension
    float scale = 1.0f;
};

// Every animated character of the app, at the scale its screen loads it with.
std::vector<CharacterFile> allCharacterFiles();

// The skeleton of a character read through the runtime, or nullptr (with a test failure).
std::shared_ptr<const SkeletonData> loadCharacter(const CharacterFile& file);

}  // namespace maros::testing

/*
 * Lists the animated characters with their paths and load scales, and loads one of them for a
 * test. Loading runs in two steps, since the skeleton JSON is read against the atlas that was read
 * before it. A failed step records a test failure and yields a null pointer, which callers must
 * check.
 */
#include "tools/CharacterFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace maros::testing {

std::vector<CharacterFile> allCharacterFiles() {
    std::vector<CharacterFile> files = {
        {"char02", "GFX/characters/char02/", "skeleton", 0.5f},
        {"char03", "GFX/characters/char03/", "skeleton", 0.5f},
    };
    for (int id = 1; id <= 26; ++id) {
        char name[16];
        // Two digits with a leading zero match the folder names: 7 gives "enemy07", so the folder
        // is "GFX/characters/enemy07/".
        std::snprintf(name, sizeof name, "enemy%02d", id);
        files.push_back({name, std::string("GFX/characters/") + name + "/", "skeleton", 0.5f});
    }
    files.push_back({"soul", "GFX/characters/soul/", "soul", 1.0f});
    files.push_back({"dragon", "GFX/characters/dragon/", "skeleton", 0.7f});
    files.push_back({"chest", "GFX/characters/chest/", "skeleton", 0.5f});
    files.push_back({"flag_chosen", "GFX/interface/", "flag_chosen", 0.6f});
    files.push_back({"flag_shutoku", "GFX/interface/", "flag_shutoku", 0.6f});
    files.push_back({"firework", "GFX/characters/firework/", "firework", 0.6f});
    return files;
}

std::shared_ptr<const SkeletonData> loadCharacter(const CharacterFile& file) {
    std::string stem = std::string(MAROS_RESOURCE_DIR) + "/" + file.folder + file.stem;
    auto atlas = Atlas::readFile(stem + ".atlas", {});
    EXPECT_TRUE(atlas) << atlas.error();
    // EXPECT only records the failure and carries on, so this return keeps value() from being
    // called on a failed read. ASSERT would not compile in a function that returns a value.
    if (!atlas) {
        return nullptr;
    }
    auto data = SkeletonJson::readFile(stem + ".json", atlas.value(), file.scale);
    EXPECT_TRUE(data) << data.error();
    return data ? data.value() : nullptr;
}

}  // namespace maros::testing

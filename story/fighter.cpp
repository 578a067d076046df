/*
 * Builds characters and changes their animations on behalf of the fighter classes, which keep the
 * returned pointer and pass it back for every change. No state is held here.
 */
#include "story/fighter.h"

#include "engine/core/Random.h"
#include "shell/OsselHelper.h"

namespace maros::fighter {

// The names are joined without a separator, so the folder must end in a slash.
std::shared_ptr<OsselHelper> make(App& app, std::string_view folder, std::string_view skeletonFile,
                                  std::string_view atlasFile, std::string_view start, double scale,
                                  const Handle<Group>& group) {
    OsselHelperOptions options;
    options.osselJson = std::string(folder) + std::string(skeletonFile);
    options.atlasFile = std::string(folder) + std::string(atlasFile);
    options.path = std::string(folder);
    options.animationName = std::string(start);
    options.animLoop = true;
    options.scale = scale;
    options.displayGroup = group;
    return OsselHelper::create(app, options);
}

void play(OsselHelper* character, std::string_view animation, bool loop) {
    // Lets callers pass their pointer unchecked when the character could not be made.
    if (character == nullptr) {
        return;
    }
    AnimationChangeOptions change;
    change.newAnimation = std::string(animation);
    change.loop = loop;
    character->changeAnimation(change);
}

void victory(OsselHelper* character, Random& random) {
    // The draw happens before play() tests the pointer, so a missing character still uses up one
    // random number.
    play(character, random.range(1, 2) == 1 ? "victory1" : "victory2", true);
}

}  // namespace maros::fighter

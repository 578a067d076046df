#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Handle.h"
#include "engine/timer/OwnerScope.h"

namespace maros {

class App;
class Group;
class OsselHelper;
class Random;

// What the hero, the enemies, their souls and the chest share: a character made from a folder
// of the resources, and the plain animation changes of their verbs.
namespace fighter {

// The character of `folder` ("GFX/characters/char02/"), from folder + skeletonFile and
// folder + atlasFile with its pages under folder, starting `start` looping, at load scale
// `scale`, in `group`. Null, logged by the character class, when its files cannot be read.
std::shared_ptr<OsselHelper> make(App& app, std::string_view folder, std::string_view skeletonFile,
                                  std::string_view atlasFile, std::string_view start, double scale,
                                  const Handle<Group>& group);

// Changes the animation (with the content tables' mix); nothing for a missing character.
void play(OsselHelper* character, std::string_view animation, bool loop);

// "victory1" or "victory2", each with probability 1/2, looping.
void victory(OsselHelper* character, Random& random);

// `step` after `ms` on `scope`, only while the fighter is still held by its battle.
template <class Fighter>
void later(OwnerScope& scope, const std::weak_ptr<Fighter>& fighter, double ms,
           std::function<void(Fighter&)> step) {
    scope.startTimer(ms, [fighter, step = std::move(step)](int) {
        if (auto held = fighter.lock()) {
            step(*held);
        }
    });
}

}  // namespace fighter
}  // namespace maros

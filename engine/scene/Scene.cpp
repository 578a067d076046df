/*
 * Defined here because destroying view_'s group and scope_ needs OwnerScope complete.
 */
#include "engine/scene/Scene.h"

#include "engine/display/Group.h"
#include "engine/timer/OwnerScope.h"

namespace maros {

Scene::Scene() = default;

Scene::~Scene() = default;

Group& Scene::view() const {
    return *view_;
}

}  // namespace maros

/*
 * Copies the setup values over the local pose; the world transform stays stale until the skeleton
 * updates it.
 */
#include "engine/skeleton/Bone.h"

#include "engine/skeleton/BoneData.h"

namespace maros {

void Bone::setToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
    shearX = data_->shearX;
    shearY = data_->shearY;
}

}  // namespace maros

/*
 * Builds the root and its layers. Insertion order is stacking order, so the scenes go in first and
 * the system layer last, in front of the others.
 */
#include "engine/display/Stage.h"

#include "engine/display/Group.h"

namespace maros {

Stage::Stage()
    : root_(std::make_shared<Group>()),
      scenes_(std::make_shared<Group>()),
      overlay_(std::make_shared<Group>()),
      system_(std::make_shared<Group>()) {
    root_->name = "stage";
    scenes_->name = "scenes";
    overlay_->name = "overlay";
    system_->name = "system";
    root_->insert(scenes_);
    root_->insert(overlay_);
    root_->insert(system_);
}

Stage::~Stage() = default;

}  // namespace maros

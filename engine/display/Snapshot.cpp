/*
 * Ties a group of children to the image that shows them; a new texture clears the invalid mark.
 */
#include "engine/display/Snapshot.h"

#include "engine/display/Group.h"
#include "engine/display/Texture.h"

namespace maros {

Snapshot::Snapshot(double width, double height)
    : Image(nullptr, std::string(), width, height), group_(std::make_shared<Group>()) {}

Snapshot::~Snapshot() = default;

void Snapshot::setRendered(std::shared_ptr<Texture> texture, std::uint64_t tick) {
    setTexture(std::move(texture));
    invalid_ = false;
    lastShown_ = tick;
}

// Leaves invalid_ alone; the missing texture already makes prepare() render again.
void Snapshot::dropTexture() {
    setTexture(nullptr);
}

}  // namespace maros

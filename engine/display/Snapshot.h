#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/Image.h"

namespace maros {

class Group;

// A picture of its own children: they are drawn once into a texture, and the snapshot shows
// that texture like an image (anchors, tint, alpha and four-corner distortion included). The
// children live in group(), whose origin is the snapshot's centre; they take no touches.
//
// The texture is made again after invalidate(), and only while the snapshot is about to be
// drawn on screen; SnapshotCache drops the textures of snapshots that stay off screen, so a
// long list of snapshots costs the memory of the few that show.
class Snapshot : public Image {
  public:
    Snapshot(double width, double height);
    ~Snapshot() override;

    Group& group() { return *group_; }
    const std::shared_ptr<Group>& groupPtr() const { return group_; }

    // The children changed: draw them again before the snapshot is next shown.
    void invalidate() { invalid_ = true; }
    bool invalid() const { return invalid_; }
    bool hasTexture() const { return texture() != nullptr; }

  private:
    friend class SnapshotCache;
    void setRendered(std::shared_ptr<Texture> texture, std::uint64_t tick);
    void dropTexture();

    std::shared_ptr<Group> group_;
    bool invalid_ = true;
    std::uint64_t lastShown_ = 0;  // SnapshotCache's tick when it last lay on screen
};

}  // namespace maros

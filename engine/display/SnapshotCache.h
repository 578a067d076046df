#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ScreenMetrics.h"
#include "engine/display/Renderer.h"

struct SDL_Renderer;

namespace maros {

class Group;
class Snapshot;

// Makes and drops the textures of every snapshot. Before each drawn frame, prepare() renders
// the snapshots that will show on screen (visible, not transparent, inside the screen and any
// clipping group) and lack a current texture; of those that do not show, the textures of the
// `spare` most recently shown stay cached, the rest are freed. Textures are sized at the
// screen's pixel density, so a snapshot looks as sharp as the pictures around it.
class SnapshotCache {
  public:
    static constexpr std::size_t defaultSpare = 6;

    SnapshotCache(SDL_Renderer* renderer, const ScreenMetrics& metrics);
    ~SnapshotCache();
    SnapshotCache(const SnapshotCache&) = delete;
    SnapshotCache& operator=(const SnapshotCache&) = delete;

    void add(const std::shared_ptr<Snapshot>& snapshot);

    // `root` is the stage's root: a snapshot outside it is not drawn.
    void prepare(Group& root);
    // Renders one snapshot now, whether it shows or not (a capture needs it). False when SDL
    // cannot make the texture (logged).
    bool render(Snapshot& snapshot);

    void setSpare(std::size_t count) { spare_ = count; }
    // Textures held now, their bytes, and the most bytes held at once.
    std::size_t textures() const;
    std::size_t textureBytes() const;
    std::size_t peakTextureBytes() const { return peakBytes_; }
    std::uint64_t renders() const { return renders_; }

  private:
    bool showsOnScreen(const Snapshot& snapshot, const Group& root) const;

    SDL_Renderer* sdl_;
    ScreenMetrics metrics_;
    Renderer renderer_;
    std::vector<std::weak_ptr<Snapshot>> snapshots_;
    std::vector<Snapshot*> offScreen_;  // scratch of prepare()
    std::size_t spare_ = defaultSpare;
    std::size_t peakBytes_ = 0;
    std::uint64_t tick_ = 0;
    std::uint64_t renders_ = 0;
};

}  // namespace maros

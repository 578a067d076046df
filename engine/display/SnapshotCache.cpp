/*
 * Decides before a frame which snapshots need a texture, draws them, and frees textures that have
 * gone unseen longest. prepare() first forgets dead and removed snapshots, then calls render() for
 * those that showsOnScreen() accepts and whose picture is missing or invalid. Each pass has its
 * own tick, stamped on the snapshots that show, and the stamps later rank those off screen. The
 * list holds weak pointers, so being registered here does not keep a snapshot alive.
 */
#include "engine/display/SnapshotCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Snapshot.h"
#include "engine/display/Texture.h"

namespace maros {

namespace {

// Larger textures are drawn at a lower density rather than refused.
constexpr int kMaxTextureSide = 4096;

// Boxes that only share an edge count as overlapping; an empty box overlaps nothing.
bool overlaps(const Bounds& a, const Bounds& b) {
    return !a.empty() && !b.empty() && a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax &&
           b.yMin <= a.yMax;
}

// Four bytes a pixel, so 200 x 100 counts as 80000. The sides are widened before they are
// multiplied.
std::size_t textureBytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) *
           4u;
}

}  // namespace

// The metrics are copied, so later changes to the caller's object do not arrive here. The cache's
// own Renderer keeps its buffers and counters apart from those of other renderers.
SnapshotCache::SnapshotCache(SDL_Renderer* renderer, const ScreenMetrics& metrics)
    : sdl_(renderer), metrics_(metrics), renderer_(renderer) {}

SnapshotCache::~SnapshotCache() = default;

// Add a snapshot once: the totals below count entries of the list, not distinct snapshots.
void SnapshotCache::add(const std::shared_ptr<Snapshot>& snapshot) {
    snapshots_.push_back(snapshot);
}

std::size_t SnapshotCache::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& weak : snapshots_) {
        if (auto snapshot = weak.lock(); snapshot && snapshot->hasTexture()) {
            bytes += textureBytesOf(*snapshot->texture());
        }
    }
    return bytes;
}

std::size_t SnapshotCache::textures() const {
    std::size_t count = 0;
    for (const auto& weak : snapshots_) {
        if (auto snapshot = weak.lock(); snapshot && snapshot->hasTexture()) {
            ++count;
        }
    }
    return count;
}

bool SnapshotCache::showsOnScreen(const Snapshot& snapshot, const Group& root) const {
    if (snapshot.isRemoved() || !snapshot.visible || !(snapshot.alpha > 0.0)) {
        return false;
    }
    // The box as drawn, corners moved included.
    Bounds local = snapshot.localBounds();
    if (local.empty()) {
        return false;
    }
    const QuadCorners& c = snapshot.corners;
    // The largest corner shift widens the box on every side: x2 = -30 alone adds 30 all round.
    // That may accept a snapshot just off screen, but does not miss one whose corner was pulled
    // into view.
    const double reach = std::max({std::abs(c.x1), std::abs(c.y1), std::abs(c.x2), std::abs(c.y2),
                                   std::abs(c.x3), std::abs(c.y3), std::abs(c.x4), std::abs(c.y4)});
    local.xMin -= reach;
    local.yMin -= reach;
    local.xMax += reach;
    local.yMax += reach;
    const Bounds drawn = snapshot.contentTransform().apply(local);
    Bounds screen;
    screen.add(metrics_.screenOriginX, metrics_.screenOriginY);
    screen.add(metrics_.screenOriginX + metrics_.visibleWidth,
               metrics_.screenOriginY + metrics_.visibleHeight);
    if (!overlaps(drawn, screen)) {
        return false;
    }
    const Group* top = nullptr;
    // A hidden or fully transparent ancestor hides the snapshot, and so does a clip its box does
    // not reach. Each clip is taken through its own group's transform, so that both boxes are in
    // content units.
    for (const Group* p = snapshot.parent(); p != nullptr; p = p->parent()) {
        if (!p->visible || !(p->alpha > 0.0)) {
            return false;
        }
        if (p->clip && !overlaps(drawn, p->contentTransform().apply(*p->clip))) {
            return false;
        }
        top = p;
    }
    // Without a parent `top` is still null, and in a separate tree it is another group; both count
    // as not shown.
    return top == &root;
}

bool SnapshotCache::render(Snapshot& snapshot) {
    const double w = snapshot.width();
    const double h = snapshot.height();
    if (!(w > 0.0) || !(h > 0.0)) {
        snapshot.dropTexture();
        return false;
    }
    // Pixels per unit as the snapshot is drawn now: the screen's density times its scale.
    const Affine t = snapshot.contentTransform();
    // The larger axis scale wins, so a snapshot stretched one way stays sharp that way. The 1e-3
    // floor keeps a snapshot scaled to 0 from causing a division by zero in `fit`.
    const double scale =
        metrics_.scale * std::max({std::hypot(t.a, t.b), std::hypot(t.c, t.d), 1e-3});
    // One factor for both sides keeps the proportions. A need of 8192 x 2048 pixels gives 0.5,
    // hence a texture of 4096 x 1024.
    const double fit =
        std::min({1.0, kMaxTextureSide / (w * scale), kMaxTextureSide / (h * scale)});
    const int pw = std::max(1, static_cast<int>(std::ceil(w * scale * fit)));
    const int ph = std::max(1, static_cast<int>(std::ceil(h * scale * fit)));

    std::shared_ptr<Texture> texture = snapshot.texture();
    // A texture of the right size is drawn over again; otherwise the snapshot holds on to its old
    // one until the new one is finished.
    if (!texture || texture->width() != pw || texture->height() != ph) {
        SDL_Texture* sdl =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
        if (sdl == nullptr) {
            logError("snapshot: no texture of ", pw, " x ", ph, " pixels: ", SDL_GetError());
            snapshot.dropTexture();
            return false;
        }
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        texture = std::make_shared<Texture>(sdl, pw, ph, "(snapshot)");
    }
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    // The target must be set before renderer_.draw(), which reads the current target's viewport
    // for its culling. The previous target is put back afterwards, so the caller's drawing can go
    // on.
    if (SDL_SetRenderTarget(sdl_, texture->sdl()) != 0) {
        logError("snapshot: cannot draw into a texture: ", SDL_GetError());
        return false;
    }
    // A reused texture still holds the last picture, so it is cleared to full transparency first.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    // Children's origin is the snapshot's centre; the texture's is its top-left corner.
    const Affine toPixels{pw / w, 0.0, 0.0, ph / h, pw / 2.0, ph / 2.0};
    renderer_.draw(snapshot.group(), toPixels);
    SDL_SetRenderTarget(sdl_, previous);
    snapshot.setRendered(std::move(texture), tick_);
    ++renders_;
    // Measured once the snapshot holds its new texture and before prepare() drops any spare ones,
    // so the peak includes textures about to be freed.
    peakBytes_ = std::max(peakBytes_, textureBytes());
    return true;
}

void SnapshotCache::prepare(Group& root) {
    ++tick_;
    offScreen_.clear();
    // The loop below dereferences the locked pointers without a check and relies on dead entries
    // being gone.
    std::erase_if(snapshots_, [](const std::weak_ptr<Snapshot>& weak) {
        std::shared_ptr<Snapshot> snapshot = weak.lock();
        if (snapshot && snapshot->isRemoved()) {
            // Its children die with it for every handle, and its texture goes at once.
            snapshot->group().removeSelf();
            snapshot->dropTexture();
        }
        return !snapshot || snapshot->isRemoved();
    });
    for (const auto& weak : snapshots_) {
        std::shared_ptr<Snapshot> snapshot = weak.lock();
        if (showsOnScreen(*snapshot, root)) {
            if (!snapshot->hasTexture() || snapshot->invalid()) {
                render(*snapshot);
            }
            // Stamped even if render() failed: the tick records being on screen, not having a
            // picture.
            snapshot->lastShown_ = tick_;
        } else if (snapshot->hasTexture()) {
            // An invalid snapshot off screen is not redrawn, but its old texture still takes up a
            // spare place.
            offScreen_.push_back(snapshot.get());
        }
    }
    if (offScreen_.size() > spare_) {
        // Latest shown first, so the spares worth keeping lead the list. With 8 entries and 6
        // spares, those at 6 and 7 lose their textures.
        std::sort(offScreen_.begin(), offScreen_.end(), [](const Snapshot* a, const Snapshot* b) {
            return a->lastShown_ > b->lastShown_;
        });
        for (std::size_t i = spare_; i < offScreen_.size(); ++i) {
            offScreen_[i]->dropTexture();
        }
    }
    // These are raw pointers that own nothing, so they are not kept past this call.
    offScreen_.clear();
}

}  // namespace maros

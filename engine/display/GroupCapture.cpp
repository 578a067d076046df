/*
 * Renders one group into an off-screen texture and reads the pixels back into an SDL surface,
 * which can then be encoded as JPEG and stored. The group's box is first cut to the visible screen
 * in content units, then turned into a whole-pixel rectangle that sets the picture's size and
 * origin. Drawing borrows the engine's own renderer, so its render target is switched for the
 * duration and put back before the result is judged. Saving runs the capture first and owns the
 * surface it gets.
 */
#include "engine/display/GroupCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/PictureFile.h"
#include "engine/display/Renderer.h"
#include "engine/display/SnapshotCache.h"
#include "engine/display/Stage.h"
#include "engine/storage/FileWrite.h"

namespace maros {

Result<SDL_Surface*> GroupCapture::capture(Engine& engine, Group& group) {
    using Failure = Result<SDL_Surface*>;
    if (group.isRemoved()) {
        return Failure::failure("the group has been removed");
    }
    const ScreenMetrics& m = engine.metrics();
    const Bounds box = group.contentBounds();
    const double left = std::max(box.xMin, m.screenOriginX);
    const double top = std::max(box.yMin, m.screenOriginY);
    const double right = std::min(box.xMax, m.screenOriginX + m.visibleWidth);
    const double bottom = std::min(box.yMax, m.screenOriginY + m.visibleHeight);
    // Boxes that merely touch the screen's edge count as off screen, since the cut then has no
    // width or height.
    if (box.empty() || right <= left || bottom <= top) {
        return Failure::failure("no part of the group lies on the screen");
    }
    const Affine toPixels = m.contentToPixels();
    const Point a = toPixels.apply(left, top);
    const Point b = toPixels.apply(right, bottom);
    // Rounds outwards so partly covered edge pixels are kept: a span from 10.4 to 20.2 becomes 10
    // to 21, 11 pixels wide. The clamp keeps that rounding inside the screen.
    const int x0 = std::clamp(static_cast<int>(std::floor(a.x)), 0, m.pixelWidth);
    const int y0 = std::clamp(static_cast<int>(std::floor(a.y)), 0, m.pixelHeight);
    const int x1 = std::clamp(static_cast<int>(std::ceil(b.x)), 0, m.pixelWidth);
    const int y1 = std::clamp(static_cast<int>(std::ceil(b.y)), 0, m.pixelHeight);
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w <= 0 || h <= 0) {
        return Failure::failure("no part of the group lies on the screen");
    }

    // Snapshots inside the group need their textures first.
    engine.snapshots().prepare(engine.stage().root());

    SDL_Renderer* sdl = engine.sdlRenderer();
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
        return Failure::failure(std::string("no texture for the picture: ") + SDL_GetError());
    }
    // The render target is state of the shared renderer, so the current one is remembered for
    // restoring below.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    // Content <- the group's parent space, then to the picture's pixels.
    Affine chain;
    for (const Group* p = group.parent(); p != nullptr; p = p->parent()) {
        // Each ancestor multiplies from the left, so the outermost applies last. The group's own
        // transform is not part of the chain, which starts at its parent.
        chain = p->localTransform() * p->childOffset() * chain;
    }
    // Moves screen pixel (x0, y0) to the picture's (0, 0).
    const Affine shift{1.0, 0.0, 0.0, 1.0, -static_cast<double>(x0), -static_cast<double>(y0)};
    Renderer renderer(sdl);
    renderer.draw(group, shift * toPixels * chain);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Reads from the current target, so this must come before the previous one is restored.
    const bool read =
        picture != nullptr && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                   picture->pixels, picture->pitch) == 0;
    // Copied now, because the SDL calls below may replace the message.
    const std::string error = read ? std::string() : SDL_GetError();
    SDL_SetRenderTarget(sdl, previous);
    SDL_DestroyTexture(target);
    if (!read) {
        // The surface may be null here, which SDL_FreeSurface accepts.
        SDL_FreeSurface(picture);
        return Failure::failure("pixels not read: " + error);
    }
    return picture;
}

std::optional<std::string> GroupCapture::saveJpeg(Engine& engine, Group& group,
                                                  const std::filesystem::path& file,
                                                  double quality) {
    Result<SDL_Surface*> picture = capture(engine, group);
    if (!picture) {
        return picture.error();
    }
    // 0.9 becomes 90; 1.7 is clamped and becomes 100.
    const int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100.0));
    Result<std::string> jpeg = encodePicture(*picture, PictureFormat::Jpeg, q);
    // Freed before the result is looked at, so failed encodes release it too.
    SDL_FreeSurface(*picture);
    if (!jpeg) {
        return "cannot write " + file.string() + ": " + jpeg.error();
    }
    if (SaveResult written = replaceFileWhole(file, *jpeg, ".part"); !written) {
        return written.message;
    }
    return std::nullopt;
}

}  // namespace maros

#pragma once

#include <SDL.h>

#include <cstdlib>

namespace maros::test {

// The pixel at (x, y) of a surface of any format, as 0xAARRGGBB.
inline Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
    SDL_FreeSurface(argb);
    return p;
}

// Whether a pixel is near an RGB colour (JPEG and scaling blur a little).
inline bool near(Uint32 pixel, int r, int g, int b, int tolerance = 40) {
    return std::abs(static_cast<int>((pixel >> 16) & 0xff) - r) <= tolerance &&
           std::abs(static_cast<int>((pixel >> 8) & 0xff) - g) <= tolerance &&
           std::abs(static_cast<int>(pixel & 0xff) - b) <= tolerance;
}

}  // namespace maros::test

#include "engine/core/RealClock.h"

#include <SDL.h>

namespace maros {

RealClock::RealClock()
    : start_(SDL_GetPerformanceCounter()),
      ticksPerMs_(static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0) {}

double RealClock::nowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerMs_;
}

void RealClock::waitUntil(double ms) {
    double left = ms - nowMs();
    // Sleep in whole milliseconds, leaving one to spin so that frames stay even.
    if (left > 2.0) {
        SDL_Delay(static_cast<Uint32>(left - 1.0));
    }
    while (nowMs() < ms) {
    }
}

}  // namespace maros

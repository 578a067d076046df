// Frame cost of the heaviest battle: a blizzard stage (world 6, stage 1) with its three
// landscape strips, the hero and an enemy playing and the question panel shown, on the tall
// phone profile. The engine's frame (update and draw) beside its floor: the very geometry that
// frame sent, replayed straight to SDL_RenderGeometry in the same calls, frames alternating in
// the same run; once with the pixels filled and once with rasterising clipped away; and the
// part of the engine's frame spent outside SDL's geometry calls (update, tree walk, the clear).
// Also the heap allocations per warm frame (operator new is replaced in AllocationCounter.h) and
// the peak resident memory.
//
// The engine's SDL_RenderGeometry calls are taken here on their way to SDL (this program
// defines the symbol and forwards to SDL's own), so the floor is exactly what the engine drew.
//
// Prints: name: value unit, one a line.

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BattleBench.h"
#include "engine/display/Group.h"
#include "engine/display/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Geometry = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

constexpr int kWarmFrames = 30;
constexpr int kFrames = 120;

struct Batch {
    SDL_Texture* texture = nullptr;
    std::size_t firstVertex = 0;
    int vertexCount = 0;
    std::size_t firstIndex = 0;
    int indexCount = 0;
};

bool recording = false;
// Time spent inside SDL's own SDL_RenderGeometry while recording, ms.
double sdlGeometryMs = 0;
std::vector<SDL_Vertex> recordedVertices;
std::vector<int> recordedIndices;
std::vector<Batch> recordedBatches;

Geometry sdlGeometry() {
    static const Geometry real = reinterpret_cast<Geometry>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    return real;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                  const SDL_Vertex* vertices, int numVertices, const int* indices,
                                  int numIndices) {
    if (recording) {
        recordedBatches.push_back(
            {texture, recordedVertices.size(), numVertices, recordedIndices.size(), numIndices});
        recordedVertices.insert(recordedVertices.end(), vertices, vertices + numVertices);
        recordedIndices.insert(recordedIndices.end(), indices, indices + numIndices);
        const auto start = Clock::now();
        const int result =
            sdlGeometry()(renderer, texture, vertices, numVertices, indices, numIndices);
        sdlGeometryMs += ms(start, Clock::now());
        return result;
    }
    return sdlGeometry()(renderer, texture, vertices, numVertices, indices, numIndices);
}

int main() {
    if (sdlGeometry() == nullptr) {
        std::fprintf(stderr, "SDL_RenderGeometry not found\n");
        return 1;
    }
    recordedVertices.reserve(1 << 16);
    recordedIndices.reserve(1 << 17);
    recordedBatches.reserve(1024);

    maros::bench::BattleBench bench("tallphone", 6, 1);
    if (!bench.ok()) {
        return 1;
    }
    maros::Engine& engine = bench.engine();
    SDL_Renderer* sdl = engine.sdlRenderer();
    // The fade, the first walk, the enemy's walk, the first question's slide, and the blizzard
    // filled to its steady count of flakes.
    bench.run(300 + 1000 + 1000 + 300 + 500 + 3000);
    const maros::TestsScreen* battle = bench.battle();
    if (battle == nullptr || battle->enemy() == nullptr || battle->currentQuestion() == nullptr) {
        std::fprintf(stderr, "the battle did not reach its first question\n");
        return 2;
    }

    auto engineFrame = [&] {
        recordedVertices.clear();
        recordedIndices.clear();
        recordedBatches.clear();
        sdlGeometryMs = 0;
        recording = true;
        engine.frame(true);
        SDL_RenderFlush(sdl);
        recording = false;
    };
    auto floorFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Batch& b : recordedBatches) {
            sdlGeometry()(sdl, b.texture, recordedVertices.data() + b.firstVertex, b.vertexCount,
                          recordedIndices.data() + b.firstIndex, b.indexCount);
        }
        SDL_RenderFlush(sdl);
    };

    std::vector<double> engineMs;
    std::vector<double> floorMs;
    std::vector<double> engineOwnMs;  // the frame less the time inside SDL's geometry calls
    long long warmAllocations = 0;
    std::size_t flakes = 0;
    for (int f = 0; f < kWarmFrames + kFrames; ++f) {
        const long long before = maros::heapAllocations.load();
        const auto t0 = Clock::now();
        engineFrame();
        const auto t1 = Clock::now();
        const long long after = maros::heapAllocations.load();
        floorFrame();
        const auto t2 = Clock::now();
        if (f >= kWarmFrames) {
            engineMs.push_back(ms(t0, t1));
            floorMs.push_back(ms(t1, t2));
            engineOwnMs.push_back(ms(t0, t1) - sdlGeometryMs);
            warmAllocations += after - before;
            flakes += battle->layers().snowGroup->numChildren();
        }
    }
    const int batches = engine.renderer().lastBatches();
    const int triangles = engine.renderer().lastTriangles();

    // The same frames with a one-pixel clip: every piece is built and handed to SDL, but the
    // software rasteriser has almost nothing to fill.
    std::vector<double> engineCpuMs;
    std::vector<double> floorCpuMs;
    const SDL_Rect nowhere{0, 0, 1, 1};
    SDL_RenderSetClipRect(sdl, &nowhere);
    for (int f = 0; f < kFrames; ++f) {
        const auto t0 = Clock::now();
        engineFrame();
        const auto t1 = Clock::now();
        floorFrame();
        const auto t2 = Clock::now();
        engineCpuMs.push_back(ms(t0, t1));
        floorCpuMs.push_back(ms(t1, t2));
    }
    SDL_RenderSetClipRect(sdl, nullptr);

    const double engineMedian = median(engineMs);
    const double floorMedian = median(floorMs);
    const double engineCpu = median(engineCpuMs);
    const double floorCpu = median(floorCpuMs);
    std::printf("battle_frame_engine_median: %.3f ms\n", engineMedian);
    std::printf("battle_frame_floor_median: %.3f ms\n", floorMedian);
    std::printf("battle_frame_engine_over_floor: %.1f %%\n",
                100.0 * (engineMedian - floorMedian) / floorMedian);
    std::printf("battle_frame_engine_unrasterised_median: %.3f ms\n", engineCpu);
    std::printf("battle_frame_floor_unrasterised_median: %.3f ms\n", floorCpu);
    std::printf("battle_frame_engine_outside_sdl_geometry_median: %.3f ms\n", median(engineOwnMs));
    std::printf("battle_geometry_calls_per_frame: %d calls\n", batches);
    std::printf("battle_triangles_per_frame: %d triangles\n", triangles);
    std::printf("battle_blizzard_flakes_on_screen: %.1f flakes\n",
                static_cast<double>(flakes) / kFrames);
    std::printf("battle_warm_frame_allocations: %.2f allocations\n",
                static_cast<double>(warmAllocations) / kFrames);
    std::printf("battle_peak_resident_memory: %.1f MB\n", maros::bench::peakResidentMb());
    return 0;
}

// Frame cost of a heavy screen at the tall-phone profile: 2,000 images from 8 textures
// (rotating, tinted, fading, in 8 groups) and 200 texts, the engine's update and draw per
// frame, beside the floor: the same quads computed in a plain loop and sent straight to
// SDL_RenderGeometry, one call per run of one texture, in the same run and renderer.
// Also counts heap allocations per warm engine frame (operator new is replaced in
// AllocationCounter.h).
//
// Prints: name: value unit, one a line.
//
// `bench_frame_cost --window COUNT SECONDS [engine|floor]` runs the same scene with COUNT
// images (8 groups of COUNT / 8, the 200 texts as before) in a real window with the
// accelerated renderer, frames back to back without waiting for the display, and prints
// `fps: N` over SECONDS after one second of warm-up: the engine's frames, or the floor's
// (the same quads sent straight to SDL, then presented). With it the frames measured, the
// processor time per frame (every thread of the process, the driver's rasteriser too) and
// the page faults per frame. bench/peer/run compares it with the same scene in another
// engine.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

// Under `valgrind --tool=callgrind --instr-atstart=no` the window run counts the
// instructions of its measured frames only (start-up and warm-up left out).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "bench/AllocationCounter.h"
#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Renderer.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "engine/timer/FrameListeners.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTextures = 8;
constexpr int kPerGroup = 250;  // the headless run; --window takes its own count
constexpr int kTexts = 200;
// These frames are run but not recorded: the timing loop covers frames 0 to 69 and keeps 10 to 69.
constexpr int kWarmFrames = 10;
constexpr int kFrames = 60;

// Each index gives a different outer colour. Red runs 0, 40, up to 240 for index 6, and for index
// 7 the value 280 wraps to 24 in a byte; green falls from 255 to 45.
void writePicture(const std::filesystem::path& file, int index) {
    const Uint8 r = static_cast<Uint8>(40 * index), g = static_cast<Uint8>(255 - 30 * index);
    maros::bench::writeFramedPicture(file, 64, 64, {r, g, 128, 255}, {16, 16, 32, 32},
                                     {255, 255, 255, 200});
}

// The animated values of image i of group g at frame f, shared by the engine and the floor
// (and by bench/peer/main.lua). Images past the 250th of a group lie in further layers over
// the same grid, each shifted a little.
struct Pose {
    // Position is in content units and rotation in degrees; alpha and the three tints are
    // fractions from 0 to 1.
    double x, y, rotation, alpha, r, g, b;
};
Pose poseOf(int g, int i, int f) {
    Pose p;
    const int slot = i % 250;
    const int layer = i / 250;
    p.x = 200 + (slot % 25) * 46.0 + (layer * 11) % 46;
    p.y = 150 + (slot / 25) * 70.0 + g * 220.0 + (layer * 7) % 70;
    p.rotation = std::fmod(i * 7.0 + f * 2.0, 360.0);
    p.alpha = 0.4 + 0.6 * std::abs(std::sin((i + f) * 0.05));
    p.r = 0.5 + 0.5 * ((i * 37) % 100) / 100.0;
    p.g = 0.5 + 0.5 * ((i * 53) % 100) / 100.0;
    p.b = 1.0;
    return p;
}
double groupRotation(int g, int f) {
    return std::sin((f + g * 10) * 0.01) * 3.0;
}

// Takes a copy, so sorting leaves the caller's list in frame order. The list must not be empty;
// for an even count this is the upper of the two middle values, index 30 of 60.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The scene of the benchmark in an engine: 8 groups of perGroup images and 200 texts, animated
// by a frame listener from `frame`, and the floor's inputs taken from it.
class FrameScene {
  public:
    FrameScene(maros::Engine& engine, int perGroup) : engine_(engine), perGroup_(perGroup) {
        for (int g = 0; g < kTextures; ++g) {
            groups_.push_back(engine.newGroup());
            for (int i = 0; i < perGroup; ++i) {
                images_.push_back(engine.newImageRect(
                    groups_.back().get(), "GFX/b" + std::to_string(g) + ".png", 40, 40));
            }
        }
        maros::Handle<maros::Group> textGroup = engine.newGroup();
        for (int i = 0; i < kTexts; ++i) {
            maros::TextOptions t;
            t.text = "問題" + std::to_string(i + 1) + "：活用";
            t.fontSize = 30;
            texts_.push_back(engine.newText(textGroup.get(), t));
            texts_.back()->x = 120 + (i % 10) * 140.0;
            texts_.back()->y = 1900 + (i / 10) * 28.0;
            texts_.back()->setFillColor(0.1, 0.1, 0.1);
        }
        engine.frameListeners().add([this](const maros::FrameEvent&) { pose(); });

        // The floor's inputs: the engine's own textures and text pictures.
        engine.frame(true);
        for (int g = 0; g < kTextures; ++g) {
            pictures_.push_back(images_[g * perGroup]->texture()->sdl());
        }
        for (auto& t : texts_) {
            textPictures_.push_back(t->texture()->sdl());
            textBoxes_.push_back(t->contentBounds());
        }
        toPixels_ = engine.metrics().contentToPixels();
        vertices_.reserve(static_cast<std::size_t>(perGroup) * 4);
        indices_.reserve(static_cast<std::size_t>(perGroup) * 6);
    }

    int frame = 0;

    // The same quads computed in a plain loop and sent straight to SDL_RenderGeometry, one
    // call per run of one texture.
    void floorFrame(int f) {
        SDL_Renderer* sdl = engine_.sdlRenderer();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int g = 0; g < kTextures; ++g) {
            const double gr = groupRotation(g, f) * std::numbers::pi / 180.0;
            const double gc = std::cos(gr), gs = std::sin(gr);
            vertices_.clear();
            indices_.clear();
            for (int i = 0; i < perGroup_; ++i) {
                const Pose p = poseOf(g, i, f);
                const double r = p.rotation * std::numbers::pi / 180.0;
                const double c = std::cos(r), s = std::sin(r);
                const SDL_Color colour{static_cast<Uint8>(std::lround(p.r * 255)),
                                       static_cast<Uint8>(std::lround(p.g * 255)), 255,
                                       static_cast<Uint8>(std::lround(p.alpha * 255))};
                const int base = static_cast<int>(vertices_.size());
                const double lx[] = {-20, 20, 20, -20};
                const double ly[] = {-20, -20, 20, 20};
                const float u[] = {0, 1, 1, 0};
                const float v[] = {0, 0, 1, 1};
                for (int k = 0; k < 4; ++k) {
                    const double ox = p.x + c * lx[k] - s * ly[k];
                    const double oy = p.y + s * lx[k] + c * ly[k];
                    const maros::Point q = toPixels_.apply(gc * ox - gs * oy, gs * ox + gc * oy);
                    vertices_.push_back(
                        {{static_cast<float>(q.x), static_cast<float>(q.y)}, colour, {u[k], v[k]}});
                }
                for (int k : {0, 1, 2, 0, 2, 3}) {
                    indices_.push_back(base + k);
                }
            }
            SDL_RenderGeometry(sdl, pictures_[g], vertices_.data(),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
        }
        for (int i = 0; i < kTexts; ++i) {
            const maros::Bounds& b = textBoxes_[i];
            const maros::Point p0 = toPixels_.apply(b.xMin, b.yMin);
            const maros::Point p1 = toPixels_.apply(b.xMax, b.yMax);
            const SDL_Color ink{26, 26, 26, 255};
            const SDL_Vertex quad[] = {
                {{static_cast<float>(p0.x), static_cast<float>(p0.y)}, ink, {0, 0}},
                {{static_cast<float>(p1.x), static_cast<float>(p0.y)}, ink, {1, 0}},
                {{static_cast<float>(p1.x), static_cast<float>(p1.y)}, ink, {1, 1}},
                {{static_cast<float>(p0.x), static_cast<float>(p1.y)}, ink, {0, 1}}};
            const int quadIndices[] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(sdl, textPictures_[i], quad, 4, quadIndices, 6);
        }
        SDL_RenderFlush(sdl);
    }

  private:
    void pose() {
        for (int g = 0; g < kTextures; ++g) {
            groups_[g]->rotation = groupRotation(g, frame);
            for (int i = 0; i < perGroup_; ++i) {
                const Pose p = poseOf(g, i, frame);
                maros::Image& image = *images_[g * perGroup_ + i];
                image.x = p.x;
                image.y = p.y;
                image.rotation = p.rotation;
                image.alpha = p.alpha;
                image.setFillColor(p.r, p.g, p.b);
            }
        }
    }

    maros::Engine& engine_;
    int perGroup_;
    std::vector<maros::Handle<maros::Group>> groups_;
    std::vector<maros::Handle<maros::Image>> images_;
    std::vector<maros::Handle<maros::Text>> texts_;
    std::vector<SDL_Texture*> pictures_;
    std::vector<SDL_Texture*> textPictures_;
    std::vector<maros::Bounds> textBoxes_;
    maros::Affine toPixels_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

std::filesystem::path writeResources() {
    const std::filesystem::path resources =
        std::filesystem::temp_directory_path() / ("maros-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(resources);
    for (int t = 0; t < kTextures; ++t) {
        writePicture(resources / ("GFX/b" + std::to_string(t) + ".png"), t);
    }
    return resources;
}

void useSystemFont(maros::Engine& engine) {
    engine.texts().setFontFile(maros::Text::systemFont,
                               "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf");
}

// The processor time of the whole process (every thread, the renderer's too), in ms.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Page faults of the whole process so far (minor: pages the kernel hands in afresh).
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Frames back to back in a window for `seconds` after a second of warm-up; the engine's
// frames present through Engine::frame, the floor's after its own draws.
int windowRun(int count, double seconds, bool floor) {
    const std::filesystem::path resources = writeResources();
    maros::EngineOptions options;
    options.device = "tallphone";
    options.seed = 1;
    options.documentsDir = (resources / "docs").string();
    options.resourceDir = resources.string();
    auto made = maros::Engine::create(options);
    if (!made) {
        std::fprintf(stderr, "engine: %s\n", made.error().c_str());
        return 1;
    }
    maros::Engine& engine = **made;
    useSystemFont(engine);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(engine.sdlRenderer(), &info);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(engine.sdlRenderer(), &w, &h);
    FrameScene scene(engine, std::max(1, count / kTextures));
    int measuredFrames = 0;
    double cpuMsPerFrame = 0.0;
    double faultsPerFrame = 0.0;
    auto runFor = [&](double s) {
        const auto start = Clock::now();
        const double cpuStart = processCpuMs();
        const long faultsStart = pageFaults();
        int frames = 0;
        while (std::chrono::duration<double>(Clock::now() - start).count() < s) {
            scene.frame = frames;
            if (floor) {
                scene.floorFrame(frames);
                SDL_RenderPresent(engine.sdlRenderer());
            } else {
                engine.frame(true);
            }
            ++frames;
        }
        measuredFrames = frames;
        cpuMsPerFrame = (processCpuMs() - cpuStart) / frames;
        faultsPerFrame = static_cast<double>(pageFaults() - faultsStart) / frames;
        return frames / std::chrono::duration<double>(Clock::now() - start).count();
    };
    runFor(1.0);
    CALLGRIND_START_INSTRUMENTATION;
    const double fps = runFor(seconds);
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("renderer: %s %dx%d\n", info.name, w, h);
    std::printf("fps: %.1f\n", fps);
    std::printf("frames: %d\n", measuredFrames);
    std::printf("cpu_per_frame: %.3f ms\n", cpuMsPerFrame);
    std::printf("page_faults_per_frame: %.1f faults\n", faultsPerFrame);
    if (!floor) {
        std::printf("engine_calls_per_frame: %d calls, %d triangles\n",
                    engine.renderer().lastBatches(), engine.renderer().lastTriangles());
    }
    made->reset();
    std::filesystem::remove_all(resources);
    return 0;
}

int headlessRun() {
    const std::filesystem::path resources = writeResources();
    const std::unique_ptr<maros::Engine> made =
        maros::bench::headlessEngine(resources, "tallphone");
    if (!made) {
        return 1;
    }
    maros::Engine& engine = *made;
    useSystemFont(engine);
    SDL_Renderer* sdl = engine.sdlRenderer();
    FrameScene scene(engine, kPerGroup);

    // Engine and floor frames alternate on the same poses, so drift of the machine's speed
    // falls on both alike.
    std::vector<double> engineMs;
    std::vector<double> floorMs;
    long long warmAllocations = 0;
    for (int f = 0; f < kWarmFrames + kFrames; ++f) {
        scene.frame = f;
        const long long before = maros::heapAllocations.load();
        const auto t0 = Clock::now();
        engine.frame(true);
        SDL_RenderFlush(sdl);
        const auto t1 = Clock::now();
        const long long after = maros::heapAllocations.load();
        scene.floorFrame(f);
        const auto t2 = Clock::now();
        if (f >= kWarmFrames) {
            engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            floorMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            warmAllocations += after - before;
        }
    }
    const int engineBatches = engine.renderer().lastBatches();

    // --- the work before the pixels ---------------------------------------------------------
    // The same frames with a one-pixel clip rectangle: every piece is still built and handed
    // to SDL, but the software rasteriser has almost nothing to fill, so what is left is the
    // engine's update and tree walk (or the floor's loop) plus SDL's queue.
    std::vector<double> engineCpuMs;
    std::vector<double> floorCpuMs;
    const SDL_Rect nowhere{0, 0, 1, 1};
    SDL_RenderSetClipRect(sdl, &nowhere);
    for (int f = 0; f < kFrames; ++f) {
        scene.frame = f;
        const auto t0 = Clock::now();
        engine.frame(true);
        SDL_RenderFlush(sdl);
        const auto t1 = Clock::now();
        scene.floorFrame(f);
        const auto t2 = Clock::now();
        engineCpuMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        floorCpuMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    SDL_RenderSetClipRect(sdl, nullptr);

    const double engineMedian = median(engineMs);
    const double floorMedian = median(floorMs);
    std::printf("frame_engine_median: %.3f ms\n", engineMedian);
    std::printf("frame_floor_median: %.3f ms\n", floorMedian);
    std::printf("frame_engine_over_floor: %.1f %%\n",
                100.0 * (engineMedian - floorMedian) / floorMedian);
    const double engineCpu = median(engineCpuMs);
    const double floorCpu = median(floorCpuMs);
    std::printf("frame_engine_unrasterised_median: %.3f ms\n", engineCpu);
    std::printf("frame_floor_unrasterised_median: %.3f ms\n", floorCpu);
    std::printf("frame_engine_unrasterised_over_floor: %.1f %%\n",
                100.0 * (engineCpu - floorCpu) / floorCpu);
    std::printf("engine_geometry_calls_per_frame: %d calls\n", engineBatches);
    std::printf("floor_geometry_calls_per_frame: %d calls\n", kTextures + kTexts);
    std::printf("warm_frame_allocations: %.2f allocations\n",
                static_cast<double>(warmAllocations) / kFrames);
    std::filesystem::remove_all(resources);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--window") {
        const int count = std::atoi(argv[2]);
        const double seconds = std::atof(argv[3]);
        const bool floor = argc >= 5 && std::string(argv[4]) == "floor";
        if (count < kTextures || !(seconds > 0)) {
            std::fprintf(stderr, "usage: %s --window COUNT SECONDS [engine|floor]\n", argv[0]);
            return 2;
        }
        return windowRun(count, seconds, floor);
    }
    return headlessRun();
}

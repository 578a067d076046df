// Frame cost of a heavy screen at the tall-phone profile: 2,000 images from 8 textures
// (rotating, tinted, fading, in 8 groups) and 200 texts, the engine's update and draw per
// frame, beside the floor: the same quads computed in a plain loop and sent straight to
// SDL_RenderGeometry, one call per run of one texture, in the same run and renderer.
// Also counts heap allocations per warm engine frame (operator new is replaced in
// AllocationCounter.h).
//
// Prints: name: value unit, one a line.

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

#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Renderer.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "engine/timer/FrameListeners.h"

namespace {

using Clock = std::chrono::steady_clock;
// Each texture has a group to itself, so this is also the number of groups: 8 x 250 gives the
// 2,000 images, and the floor can send each group in one call.
constexpr int kTextures = 8;
constexpr int kPerGroup = 250;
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

// The animated values of image i of group g at frame f, shared by the engine and the floor.
struct Pose {
    // Position is in content units and rotation in degrees; alpha and the three tints are
    // fractions from 0 to 1.
    double x, y, rotation, alpha, r, g, b;
};
// Lays a group out in 10 rows of 25. Image 30 of group 2 is in column 5, row 1, so x = 200 + 230 =
// 430 and y = 150 + 70 + 440 = 660. A group's rows span 630 units while the next group starts only
// 220 lower, so neighbouring groups overlap. The result depends on the arguments alone, which lets
// engine and floor ask for the same pose separately.
Pose poseOf(int g, int i, int f) {
    Pose p;
    p.x = 200 + (i % 25) * 46.0;
    p.y = 150 + (i / 25) * 70.0 + g * 220.0;
    p.rotation = std::fmod(i * 7.0 + f * 2.0, 360.0);
    // The absolute sine keeps alpha between 0.4 and 1, so no image fades out completely and drops
    // out of the work.
    p.alpha = 0.4 + 0.6 * std::abs(std::sin((i + f) * 0.05));
    // 37 and 53 share no factor with 100, so the tints repeat only after 100 images; image 30 gets
    // red 0.55 and green 0.95.
    p.r = 0.5 + 0.5 * ((i * 37) % 100) / 100.0;
    p.g = 0.5 + 0.5 * ((i * 53) % 100) / 100.0;
    p.b = 1.0;
    return p;
}
// Degrees, swinging within 3 either way; each group runs 10 frames ahead of the one before it.
double groupRotation(int g, int f) {
    return std::sin((f + g * 10) * 0.01) * 3.0;
}

// Takes a copy, so sorting leaves the caller's list in frame order. The list must not be empty;
// for an even count this is the upper of the two middle values, index 30 of 60.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path resources =
        std::filesystem::temp_directory_path() / ("maros-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(resources);
    for (int t = 0; t < kTextures; ++t) {
        writePicture(resources / ("GFX/b" + std::to_string(t) + ".png"), t);
    }

    const std::unique_ptr<maros::Engine> made =
        maros::bench::headlessEngine(resources, "tallphone");
    if (!made) {
        return 1;
    }
    maros::Engine& engine = *made;
    engine.texts().setFontFile(maros::Text::systemFont,
                               "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf");
    SDL_Renderer* sdl = engine.sdlRenderer();

    std::vector<maros::Handle<maros::Group>> groups;
    std::vector<maros::Handle<maros::Image>> images;
    // Images are stored group after group, so image i of group g is at g * kPerGroup + i; the
    // frame listener and the floor's texture list rely on that order.
    for (int g = 0; g < kTextures; ++g) {
        groups.push_back(engine.newGroup());
        for (int i = 0; i < kPerGroup; ++i) {
            images.push_back(engine.newImageRect(groups.back().get(),
                                                 "GFX/b" + std::to_string(g) + ".png", 40, 40));
        }
    }
    std::vector<maros::Handle<maros::Text>> texts;
    maros::Handle<maros::Group> textGroup = engine.newGroup();
    // Ten texts to a row, 28 units between rows: text 137 goes to x = 120 + 980 = 1100, y = 1900 +
    // 364 = 2264. The number in each string makes all 200 different.
    for (int i = 0; i < kTexts; ++i) {
        maros::TextOptions t;
        t.text = "問題" + std::to_string(i + 1) + "：活用";
        t.fontSize = 30;
        texts.push_back(engine.newText(textGroup.get(), t));
        texts.back()->x = 120 + (i % 10) * 140.0;
        texts.back()->y = 1900 + (i / 10) * 28.0;
        texts.back()->setFillColor(0.1, 0.1, 0.1);
    }

    // The listener below holds this by reference, so the loops must set it before they call
    // engine.frame for the floor to draw the same pose.
    int frame = 0;
    engine.frameListeners().add([&](const maros::FrameEvent&) {
        for (int g = 0; g < kTextures; ++g) {
            groups[g]->rotation = groupRotation(g, frame);
            for (int i = 0; i < kPerGroup; ++i) {
                const Pose p = poseOf(g, i, frame);
                maros::Image& image = *images[g * kPerGroup + i];
                image.x = p.x;
                image.y = p.y;
                image.rotation = p.rotation;
                image.alpha = p.alpha;
                image.setFillColor(p.r, p.g, p.b);
            }
        }
    });

    // The floor's inputs: the engine's own textures and text pictures.
    engine.frame(true);
    std::vector<SDL_Texture*> pictures;
    for (int g = 0; g < kTextures; ++g) {
        // Every image of a group was made from the same file, so the first one supplies the
        // texture for all 250.
        pictures.push_back(images[g * kPerGroup]->texture()->sdl());
    }
    std::vector<SDL_Texture*> textPictures;
    std::vector<maros::Bounds> textBoxes;
    for (auto& t : texts) {
        textPictures.push_back(t->texture()->sdl());
        // Reading the bounds once is enough, because the listener moves only images and their
        // groups.
        textBoxes.push_back(t->contentBounds());
    }
    const maros::Affine toPixels = engine.metrics().contentToPixels();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Room for one group, 1,000 vertices and 1,500 indices. Clearing a vector keeps its capacity,
    // so the floor does not pay for regrowing them.
    vertices.reserve(kPerGroup * 4);
    indices.reserve(kPerGroup * 6);
    // Turns a corner by the image's rotation, moves it to the image's centre, turns that about the
    // group's origin, and converts to pixels last. With centre (200, 150), a quarter turn and an
    // unrotated group, local (20, -20) becomes (220, 170) before the conversion.
    auto corner = [](double cx, double cy, double c, double s, double gc, double gs, double lx,
                     double ly, const maros::Affine& px) {
        const double ox = cx + c * lx - s * ly;
        const double oy = cy + s * lx + c * ly;
        return px.apply(gc * ox - gs * oy, gs * ox + gc * oy);
    };
    auto floorFrame = [&](int f) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int g = 0; g < kTextures; ++g) {
            const double gr = groupRotation(g, f) * std::numbers::pi / 180.0;
            const double gc = std::cos(gr), gs = std::sin(gr);
            vertices.clear();
            indices.clear();
            for (int i = 0; i < kPerGroup; ++i) {
                const Pose p = poseOf(g, i, f);
                const double r = p.rotation * std::numbers::pi / 180.0;
                const double c = std::cos(r), s = std::sin(r);
                // Fractions become rounded bytes, so alpha 0.4 is 102. Blue is written as 255
                // because poseOf always returns 1 for it.
                const SDL_Color colour{static_cast<Uint8>(std::lround(p.r * 255)),
                                       static_cast<Uint8>(std::lround(p.g * 255)), 255,
                                       static_cast<Uint8>(std::lround(p.alpha * 255))};
                // Indices count from the start of the group's vertex list: image 3 starts at 12
                // and uses triangles 12, 13, 14 and 12, 14, 15.
                const int base = static_cast<int>(vertices.size());
                // Half of the 40 x 40 size, corners going round from the top left in the same
                // order as the texture coordinates.
                const double lx[] = {-20, 20, 20, -20};
                const double ly[] = {-20, -20, 20, 20};
                const float u[] = {0, 1, 1, 0};
                const float v[] = {0, 0, 1, 1};
                for (int k = 0; k < 4; ++k) {
                    const maros::Point q = corner(p.x, p.y, c, s, gc, gs, lx[k], ly[k], toPixels);
                    vertices.push_back(
                        {{static_cast<float>(q.x), static_cast<float>(q.y)}, colour, {u[k], v[k]}});
                }
                for (int k : {0, 1, 2, 0, 2, 3}) {
                    indices.push_back(base + k);
                }
            }
            SDL_RenderGeometry(sdl, pictures[g], vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        for (int i = 0; i < kTexts; ++i) {
            const maros::Bounds& b = textBoxes[i];
            const maros::Point p0 = toPixels.apply(b.xMin, b.yMin);
            const maros::Point p1 = toPixels.apply(b.xMax, b.yMax);
            // The texts' fill of 0.1 as a byte: 25.5, rounded up.
            const SDL_Color ink{26, 26, 26, 255};
            // The texts are not rotated, so two opposite corners fix the whole quad.
            const SDL_Vertex quad[] = {
                {{static_cast<float>(p0.x), static_cast<float>(p0.y)}, ink, {0, 0}},
                {{static_cast<float>(p1.x), static_cast<float>(p0.y)}, ink, {1, 0}},
                {{static_cast<float>(p1.x), static_cast<float>(p1.y)}, ink, {1, 1}},
                {{static_cast<float>(p0.x), static_cast<float>(p1.y)}, ink, {0, 1}}};
            const int quadIndices[] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(sdl, textPictures[i], quad, 4, quadIndices, 6);
        }
        // SDL may only queue the calls above; flushing makes their drawing fall inside this
        // frame's time. The engine's half is flushed for the same reason.
        SDL_RenderFlush(sdl);
    };

    // Engine and floor frames alternate on the same poses, so drift of the machine's speed
    // falls on both alike.
    std::vector<double> engineMs;
    std::vector<double> floorMs;
    long long warmAllocations = 0;
    for (int f = 0; f < kWarmFrames + kFrames; ++f) {
        frame = f;
        const long long before = maros::heapAllocations.load();
        const auto t0 = Clock::now();
        engine.frame(true);
        SDL_RenderFlush(sdl);
        const auto t1 = Clock::now();
        const long long after = maros::heapAllocations.load();
        floorFrame(f);
        const auto t2 = Clock::now();
        if (f >= kWarmFrames) {
            engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            floorMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            // The two counter readings enclose the engine's frame and flush only, so neither the
            // floor nor the growth of the result lists is counted.
            warmAllocations += after - before;
        }
    }
    // Read before the clipped pass, so it belongs to the last fully drawn frame.
    const int engineBatches = engine.renderer().lastBatches();

    // --- the work before the pixels ---------------------------------------------------------
    // The same frames with a one-pixel clip rectangle: every piece is still built and handed
    // to SDL, but the software rasteriser has almost nothing to fill, so what is left is the
    // engine's update and tree walk (or the floor's loop) plus SDL's queue.
    std::vector<double> engineCpuMs;
    std::vector<double> floorCpuMs;
    const SDL_Rect nowhere{0, 0, 1, 1};
    SDL_RenderSetClipRect(sdl, &nowhere);
    // No warm-up is skipped here, since the loop above has already run 70 frames.
    for (int f = 0; f < kFrames; ++f) {
        frame = f;
        const auto t0 = Clock::now();
        engine.frame(true);
        SDL_RenderFlush(sdl);
        const auto t1 = Clock::now();
        floorFrame(f);
        const auto t2 = Clock::now();
        engineCpuMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        floorCpuMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    SDL_RenderSetClipRect(sdl, nullptr);

    const double engineMedian = median(engineMs);
    const double floorMedian = median(floorMs);
    std::printf("frame_engine_median: %.3f ms\n", engineMedian);
    std::printf("frame_floor_median: %.3f ms\n", floorMedian);
    // The engine's extra time as a share of the floor's: 6 ms against 4 ms prints 50 %.
    std::printf("frame_engine_over_floor: %.1f %%\n",
                100.0 * (engineMedian - floorMedian) / floorMedian);
    std::printf("frame_engine_unrasterised_median: %.3f ms\n", median(engineCpuMs));
    std::printf("frame_floor_unrasterised_median: %.3f ms\n", median(floorCpuMs));
    std::printf("engine_geometry_calls_per_frame: %d calls\n", engineBatches);
    std::printf("floor_geometry_calls_per_frame: %d calls\n", kTextures + kTexts);
    std::printf("warm_frame_allocations: %.2f allocations\n",
                static_cast<double>(warmAllocations) / kFrames);
    std::filesystem::remove_all(resources);
    return 0;
}

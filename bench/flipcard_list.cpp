// The flipcard list of the largest subcategory of the shipped question bank, on the real
// screen (`flipscreen`, the built resources, the tall-phone profile, software renderer): the
// list is built, then scrolled from its top to its bottom by flicks while cards on screen are
// tapped and turn. Each drawn frame (update and draw) is timed beside its floor in the same
// run: the same frame's pictures (every image, snapshot and text that shows, each one quad of
// its own texture at its box, clipped like the list) sent straight to SDL_RenderGeometry, the
// list of them gathered untimed. Memory: the process's peak resident size before and after,
// the snapshot textures held at the peak, and what one texture per face for every card would
// have held.
//
// Prints: name: value unit, one a line.

#include <SDL.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Snapshot.h"
#include "engine/display/SnapshotCache.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "engine/display/TouchRouter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "shell/App.h"
#include "shell/ExplanationRecord.h"
#include "shell/QuestionRecord.h"
#include "shell/questionsDBgakushuu.h"
#include "shell/setumeiDB.h"
#include "study/StudyMenus.h"
#include "study/StudyScenes.h"
#include "study/flipscreen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxFrames = 6000;

double ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * (values.size() - 1))];
}

struct Largest {
    std::string kind;
    std::string subKind;
    std::size_t explanations = 0;
    std::size_t questions = 0;
};

Largest largestSubcategory(const std::string& database) {
    Largest best;
    for (const maros::SubcategoryButton& button : maros::StudyMenus::subcategories()) {
        const std::string kind(maros::categoryNames(button.category).key);
        const std::string sub(button.key);
        const std::size_t e = maros::setumeiDB::populateWithQuestions(kind, sub, database).size();
        const std::size_t q =
            maros::questionsDBgakushuu::populateWithQuestions(kind, sub, database).size();
        if (e + q > best.explanations + best.questions) {
            best = {kind, sub, e, q};
        }
    }
    return best;
}

// One picture of the floor: a texture, its box on screen in pixels, its tint and alpha, and
// the clip in force.
struct FloorQuad {
    SDL_Texture* texture;
    SDL_FRect box;
    SDL_Color colour;
    SDL_Rect clip;
};

// What the engine drew this frame, one quad per showing picture.
void gather(maros::DisplayObject& object, const maros::Affine& toPixels, float alpha, SDL_Rect clip,
            std::vector<FloorQuad>& out) {
    const float a = alpha * static_cast<float>(object.alpha);
    if (!object.visible || !(a > 0.0f)) {
        return;
    }
    if (object.kind() == maros::DisplayKind::Group) {
        auto& group = static_cast<maros::Group&>(object);
        if (group.clip) {
            const maros::Bounds box = group.contentBounds();
            const maros::Point p0 = toPixels.apply(box.xMin, box.yMin);
            const maros::Point p1 = toPixels.apply(box.xMax, box.yMax);
            const SDL_Rect own{static_cast<int>(p0.x), static_cast<int>(p0.y),
                               static_cast<int>(p1.x - p0.x), static_cast<int>(p1.y - p0.y)};
            SDL_IntersectRect(&clip, &own, &clip);
        }
        for (const auto& child : group.children()) {
            gather(*child, toPixels, a, clip, out);
        }
        return;
    }
    SDL_Texture* texture = nullptr;
    if (object.kind() == maros::DisplayKind::Image) {
        const auto& image = static_cast<maros::Image&>(object);
        texture = image.texture() ? image.texture()->sdl() : nullptr;
    } else if (object.kind() == maros::DisplayKind::Text) {
        const auto& picture = static_cast<maros::Text&>(object).texture();
        texture = picture ? picture->sdl() : nullptr;
    }
    if (texture == nullptr) {
        return;
    }
    const maros::Bounds box = object.contentBounds();
    const maros::Point p0 = toPixels.apply(box.xMin, box.yMin);
    const maros::Point p1 = toPixels.apply(box.xMax, box.yMax);
    SDL_FRect quad{static_cast<float>(p0.x), static_cast<float>(p0.y),
                   static_cast<float>(p1.x - p0.x), static_cast<float>(p1.y - p0.y)};
    const SDL_Rect whole{static_cast<int>(quad.x), static_cast<int>(quad.y),
                         static_cast<int>(quad.w) + 1, static_cast<int>(quad.h) + 1};
    if (!SDL_HasIntersection(&whole, &clip)) {
        return;
    }
    const auto channel = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255); };
    out.push_back(
        {texture,
         quad,
         {channel(object.fill.r), channel(object.fill.g), channel(object.fill.b), channel(a)},
         clip});
}

void drawFloor(SDL_Renderer* sdl, const std::vector<FloorQuad>& quads) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const FloorQuad& q : quads) {
        SDL_RenderSetClipRect(sdl, &q.clip);
        const SDL_Vertex v[] = {{{q.box.x, q.box.y}, q.colour, {0, 0}},
                                {{q.box.x + q.box.w, q.box.y}, q.colour, {1, 0}},
                                {{q.box.x + q.box.w, q.box.y + q.box.h}, q.colour, {1, 1}},
                                {{q.box.x, q.box.y + q.box.h}, q.colour, {0, 1}}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl, q.texture, v, 4, indices, 6);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderFlush(sdl);
}

}  // namespace

int main() {
    const std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("maros-bench-flip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    maros::EngineOptions options;
    options.headless = true;
    options.device = "tallphone";
    options.seed = 1;
    options.documentsDir = documents.string();
    options.resourceDir = MAROS_RESOURCE_DIR;
    auto made = maros::Engine::create(options);
    if (!made.ok()) {
        std::fprintf(stderr, "engine: %s\n", made.error().c_str());
        return 1;
    }
    maros::Engine& engine = **made;
    std::unique_ptr<maros::App> app = maros::App::create(engine, engine.audio());
    maros::registerStudyScenes(*app);

    const Largest largest = largestSubcategory(app->databasePath().string());
    const std::size_t cards = largest.explanations + largest.questions;
    if (cards == 0) {
        std::fprintf(stderr, "the question bank has no study rows\n");
        return 2;
    }
    app->globals.buttonPressed = 1;
    app->globals.gKind = largest.kind;
    app->globals.gSubKind = largest.subKind;
    app->favourites.table();  // the favourites file, as the save slots make it
    engine.frame(true);
    const double residentBeforeMb = peakResidentMb();

    const auto built = Clock::now();
    engine.scenes().gotoScene("flipscreen", "", 0);
    engine.frame(true);
    const double buildMs = ms(built, Clock::now());
    auto* screen = dynamic_cast<maros::FlipScreen*>(engine.scenes().currentScene());
    maros::ScrollView* view = screen ? screen->list().view().get() : nullptr;
    if (view == nullptr) {
        std::fprintf(stderr, "the flipcard list did not open\n");
        return 3;
    }

    SDL_Renderer* sdl = engine.sdlRenderer();
    const maros::ScreenMetrics& metrics = engine.metrics();
    const maros::Affine toPixels = metrics.contentToPixels();
    const SDL_Rect screenRect{0, 0, metrics.pixelWidth, metrics.pixelHeight};
    const double windowTop = view->contentBounds().yMin;
    const double windowBottom = view->contentBounds().yMax;

    std::vector<double> engineMs;
    std::vector<double> floorMs;
    std::vector<FloorQuad> quads;
    int turns = 0;
    std::int64_t touchId = 10;
    auto touch = [&](maros::TouchPhase phase, double x, double y) {
        maros::TouchEvent event;
        event.id = touchId;
        event.phase = phase;
        event.x = x;
        event.y = y;
        engine.touch().queue(event);
    };
    // A card wholly in the window and at rest, to tap left of its heart.
    auto cardToTap = [&]() -> const maros::Flipcard* {
        for (const auto& card : screen->list().cards()) {
            const maros::Bounds b = card->face()->contentBounds();
            if (!card->turning() && b.yMin > windowTop && b.yMax < windowBottom) {
                return card.get();
            }
        }
        return nullptr;
    };

    // Each round of 48 frames: a tap on a card (it turns in 200 ms), then a flick of 10 moves
    // of 60 units up, released to glide; until the list rests at its bottom.
    int frame = 0;
    const double x = 480;  // clear of the back button and the hearts
    double tapY = 0;
    bool bottom = false;
    const double flickFrom = windowBottom - 300;
    while (frame < kMaxFrames) {
        const int step = frame % 48;
        if (step == 0) {
            if (engine.scenes().currentScene() != screen) {
                std::fprintf(stderr, "the flipcard list was left\n");
                return 4;
            }
            if (view->scrollY() >= view->maxScroll() - 0.5) {
                if (!view->moving()) {
                    break;
                }
                bottom = true;  // no more flicks: the list settles
            }
            ++touchId;
            tapY = 0;
            if (const maros::Flipcard* card = cardToTap()) {
                tapY = card->face()->contentBounds().yMin + 120;
                touch(maros::TouchPhase::Began, x, tapY);
            }
        } else if (step == 1 && tapY > 0) {
            touch(maros::TouchPhase::Ended, x, tapY);
            ++turns;
        } else if (step == 16 && !bottom) {
            ++touchId;
            touch(maros::TouchPhase::Began, x, flickFrom);
        } else if (step > 16 && step <= 26 && !bottom) {
            touch(maros::TouchPhase::Moved, x, flickFrom - 60.0 * (step - 16));
        } else if (step == 27 && !bottom) {
            touch(maros::TouchPhase::Ended, x, flickFrom - 600);
        }
        const auto t0 = Clock::now();
        engine.frame(true);
        SDL_RenderFlush(sdl);
        const auto t1 = Clock::now();
        quads.clear();
        gather(engine.stage().root(), toPixels, 1.0f, screenRect, quads);
        const auto t2 = Clock::now();
        drawFloor(sdl, quads);
        const auto t3 = Clock::now();
        engineMs.push_back(ms(t0, t1));
        floorMs.push_back(ms(t2, t3));
        ++frame;
    }
    const double residentAfterMb = peakResidentMb();
    const maros::SnapshotCache& snapshots = engine.snapshots();
    const double faceMb = maros::Flipcard::faceWidth * maros::Flipcard::faceHeight * metrics.scale *
                          metrics.scale * 0.85 * 0.85 * 4 / 1048576.0;

    std::printf("flipcard_subcategory: %s %s\n", largest.kind.c_str(), largest.subKind.c_str());
    std::printf("flipcard_cards: %zu cards (%zu explanations, %zu questions)\n", cards,
                largest.explanations, largest.questions);
    std::printf("flipcard_build_list: %.1f ms\n", buildMs);
    std::printf("flipcard_frames: %zu frames\n", engineMs.size());
    std::printf("flipcard_taps: %d taps\n", turns);
    std::printf("flipcard_scrolled: %.0f of %.0f units\n", view->scrollY(), view->maxScroll());
    std::printf("flipcard_frame_median: %.3f ms\n", percentile(engineMs, 0.5));
    std::printf("flipcard_frame_p95: %.3f ms\n", percentile(engineMs, 0.95));
    std::printf("flipcard_frame_max: %.3f ms\n", percentile(engineMs, 1.0));
    std::printf("floor_frame_median: %.3f ms\n", percentile(floorMs, 0.5));
    std::printf("floor_frame_p95: %.3f ms\n", percentile(floorMs, 0.95));
    std::printf("flipcard_snapshot_renders: %llu renders\n",
                static_cast<unsigned long long>(snapshots.renders()));
    std::printf("flipcard_snapshot_texture_peak: %.1f MB\n",
                snapshots.peakTextureBytes() / 1048576.0);
    std::printf("flipcard_two_textures_per_card_kept: %.1f MB\n", 2.0 * cards * faceMb);
    std::printf("flipcard_text_pictures: %zu pictures\n", engine.texts().cachedPictures());
    std::printf("peak_resident_memory_before_list: %.1f MB\n", residentBeforeMb);
    std::printf("peak_resident_memory: %.1f MB\n", residentAfterMb);
    // As the app ends: the engine with its scenes first, while the App they reach is alive.
    made.value().reset();
    app.reset();
    std::filesystem::remove_all(documents);
    return 0;
}

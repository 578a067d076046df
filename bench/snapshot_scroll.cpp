// A flipcard list: 150 cards of 1003 x 448 units, each with a shadow, two snapshot faces (the
// card picture and a heart), a heart hit area and two texts, in a scroll view that is flicked
// up and down for 600 drawn frames on the tablet profile (software renderer, headless). Only
// the snapshots on screen, and a few spare, hold a texture; the peak of those textures and the
// process's peak resident memory show that nothing grows with the length of the list.
//
// Prints: name: value unit, one a line.

#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Snapshot.h"
#include "engine/display/SnapshotCache.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/TouchRouter.h"
#include "engine/ui/ScrollView.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCards = 150;
constexpr int kFrames = 600;

// A card-like picture: a coloured rim 12 px wide round a paper-white inside.
void writePicture(const std::filesystem::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // The inner rectangle starts 12 in and loses 24 from each side length, which leaves 12 px of
    // rim on all four sides: a 1003 x 448 card has an inside of 979 x 424, the 98 x 80 heart one
    // of 74 x 56.
    maros::bench::writeFramedPicture(file, w, h, {r, g, b, 255}, {12, 12, w - 24, h - 24},
                                     {250, 246, 236, 255});
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark that does not fall when memory is
// freed. A reading therefore covers everything the process did before it, and main has to take its
// readings in step with the phases it compares.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Sorts its own copy, so the caller's frame order is kept. The index is cut down to a whole
// number, with no interpolation: of 600 values, p = 0.95 gives 569.05 and picks index 569, and p =
// 1.0 picks index 599, the largest. Needs at least one value and p within 0..1.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * (values.size() - 1))];
}

// Puts the card picture, and the heart if asked for, into the snapshot's own group, so one
// position and one alpha on the snapshot act on both pictures.
maros::Handle<maros::Snapshot> face(maros::Engine& engine, maros::Group& list, double y,
                                    bool heart) {
    maros::Handle<maros::Snapshot> snapshot = engine.newSnapshot(&list, 1003, 448);
    engine.newImage(&snapshot->group(), "GFX/interface/flipcard.png");
    if (heart) {
        maros::Handle<maros::Image> h =
            engine.newImage(&snapshot->group(), "GFX/interface/heart.png");
        // Relative to the snapshot's group: the same offset that the plain version adds to 781.5
        // and y, so both lists look alike.
        h->x = 400;
        h->y = -130;
    }
    snapshot->x = 781.5;
    snapshot->y = y;
    return snapshot;
}

// The flipcard list of the study screens; faces are snapshots, or plain pictures for the
// comparison.
maros::Handle<maros::ScrollView> buildList(maros::Engine& engine, bool snapshots) {
    maros::ScrollViewOptions viewOptions;
    viewOptions.width = 1563;
    viewOptions.height = 2048;
    auto view = maros::ScrollView::create(engine, nullptr, viewOptions);
    maros::Group& list = view->content();
    for (int i = 1; i <= kCards; ++i) {
        // Cards are 500 units apart and 448 high, which leaves a gap of 52. The first is at 500
        // and the last at 75000, far beyond the 2048 units of the view.
        const double y = 500.0 * i;
        maros::Handle<maros::Image> shadow =
            engine.newImage(&list, "GFX/interface/flipcard_shadow.png");
        shadow->x = 781.5;
        shadow->y = y + 80;
        shadow->alpha = 0.5;
        // Both faces lie at the same place; side 0 is shown and side 1 has alpha 0, as on a card
        // that has not been turned.
        for (int side = 0; side < 2; ++side) {
            if (snapshots) {
                face(engine, list, y, true)->alpha = side == 0 ? 1.0 : 0.0;
            } else {
                maros::Handle<maros::Image> card =
                    engine.newImage(&list, "GFX/interface/flipcard.png");
                card->x = 781.5;
                card->y = y;
                maros::Handle<maros::Image> heart =
                    engine.newImage(&list, "GFX/interface/heart.png");
                heart->x = 781.5 + 400;
                heart->y = y - 130;
                // With no snapshot to join them, the card and its heart must each be given the
                // alpha.
                card->alpha = heart->alpha = side == 0 ? 1.0 : 0.0;
            }
        }
        // Placed at the heart's position but larger than its 98 x 80 picture. It stays at alpha 0,
        // so it adds a touch target without a visible shape.
        maros::Handle<maros::Rect> hit = engine.newRect(&list, 781.5 + 400, y - 130, 170, 150);
        hit->alpha = 0.0;
        hit->isHitTestable = true;
        maros::TextOptions text;
        text.font = std::string(maros::Text::systemFontBold);
        text.fontSize = 50;
        text.width = 926;
        text.align = maros::TextAlign::Center;
        // The card number makes every front text a different string, so no two cards ask for the
        // same line of text.
        text.text = "問" + std::to_string(i) + "　「あり」の連用形はどれか。次の中から選びなさい。";
        maros::Handle<maros::Text> front = engine.newText(&list, text);
        front->x = 781.5;
        front->y = y;
        front->setFillColor(0, 0, 0);
        text.text = "あり" + std::to_string(i);
        maros::Handle<maros::Text> back = engine.newText(&list, text);
        back->x = 781.5;
        back->y = y;
        back->alpha = 0.0;
    }
    return view;
}

// Flicks of ten moves of 140 units a frame, released to glide: down the list, then back up,
// for kFrames drawn frames. Returns each frame's cost in ms.
std::vector<double> scroll(maros::Engine& engine, maros::ScrollView& view, double& maxScroll) {
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int frame = 0;
    int direction = -1;
    std::int64_t touchId = 1;
    // Captures by reference, so each event takes the touchId of the current flick. The event is
    // merely queued here; the engine.frame call that follows it in the loop is the one being
    // timed.
    auto touch = [&](maros::TouchPhase phase, double y) {
        maros::TouchEvent event;
        event.id = touchId;
        event.phase = phase;
        event.x = 781.5;
        event.y = y;
        engine.touch().queue(event);
    };
    while (frame < kFrames) {
        // The direction is reconsidered between flicks, not within one. Direction -1 moves the
        // finger towards smaller y and scrollY grows; within one unit of either end the next flick
        // goes the other way.
        if (direction < 0 && view.scrollY() >= view.maxScroll() - 1.0) {
            direction = 1;
        } else if (direction > 0 && view.scrollY() <= 1.0) {
            direction = -1;
        }
        // Ten moves of 140 make 1400 units, so a flick runs from 1700 to 300 or from 300 to 1700
        // and stays within the view's height of 2048.
        const double start = direction < 0 ? 1700.0 : 300.0;
        // A flick takes 13 frames: one for the press, ten for the moves, one for the release and
        // one with no event. The frame test also sits in this loop so that the count stops at
        // exactly 600, which is 46 whole flicks (598 frames) and two frames of another.
        for (int step = 0; step <= 12 && frame < kFrames; ++step, ++frame) {
            if (step == 0) {
                touch(maros::TouchPhase::Began, start);
            } else if (step < 11) {
                touch(maros::TouchPhase::Moved, start + direction * 140.0 * step);
            } else if (step == 11) {
                // The release is at the y of the tenth move, so it adds no movement of its own.
                touch(maros::TouchPhase::Ended, start + direction * 1400.0);
            }
            const auto t0 = Clock::now();
            engine.frame(true);
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            // Keeps the furthest position, since the list may be on its way back up when the
            // frames run out. The value is only ever raised, so the caller starts it at 0.
            maxScroll = std::max(maxScroll, view.scrollY());
        }
        ++touchId;
    }
    return frameMs;
}

}  // namespace

int main() {
    const std::filesystem::path resources =
        std::filesystem::temp_directory_path() / ("maros-bench-snap-" + std::to_string(::getpid()));
    // The paths and sizes match what buildList asks for, and the files must exist before the lists
    // are built.
    writePicture(resources / "GFX/interface/flipcard.png", 1003, 448, 170, 5, 33);
    writePicture(resources / "GFX/interface/heart.png", 98, 80, 220, 40, 60);
    writePicture(resources / "GFX/interface/flipcard_shadow.png", 1003, 448, 40, 30, 20);

    std::unique_ptr<maros::Engine> made = maros::bench::headlessEngine(resources, "tablet");
    if (!made) {
        return 1;
    }
    maros::Engine& engine = *made;
    // Set before buildList, which creates its texts under this font name.
    engine.texts().setFontFile(maros::Text::systemFontBold,
                               "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Bold.ttf");
    const long residentBeforeKb = peakResidentKb();

    const auto built = Clock::now();
    maros::Handle<maros::ScrollView> view = buildList(engine, true);
    const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - built).count();
    double maxScroll = 0.0;
    const std::vector<double> frameMs = scroll(engine, *view, maxScroll);
    // Read before the plain list is built; later the high-water mark would include that list as
    // well.
    const long residentAfterKb = peakResidentKb();
    // Takes the first list off the stage, so the plain one is timed without it.
    view->removeSelf();

    // The same list with the faces as plain pictures: what the snapshots cost on top.
    maros::Handle<maros::ScrollView> plain = buildList(engine, false);
    double plainScroll = 0.0;
    const std::vector<double> plainMs = scroll(engine, *plain, plainScroll);
    plain->removeSelf();

    // Floor: the same engine drawing an empty stage.
    engine.frame(true);
    // The frame just drawn is not among the samples, so the first frame after the list's removal
    // does not count towards the floor.
    std::vector<double> emptyMs;
    for (int i = 0; i < 120; ++i) {
        const auto t0 = Clock::now();
        engine.frame(true);
        emptyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }

    // Can be read this late because the plain list creates no snapshots of its own.
    const maros::SnapshotCache& cache = engine.snapshots();
    double sum = 0.0;
    for (double ms : frameMs) {
        sum += ms;
    }
    std::printf("snapshot_cards: %d cards\n", kCards);
    std::printf("snapshot_build_list: %.1f ms\n", buildMs);
    std::printf("snapshot_scroll_frames: %zu frames\n", frameMs.size());
    std::printf("snapshot_scroll_distance: %.0f units\n", maxScroll);
    std::printf("snapshot_scroll_frame_mean: %.3f ms\n", sum / frameMs.size());
    std::printf("snapshot_scroll_frame_median: %.3f ms\n", percentile(frameMs, 0.5));
    std::printf("snapshot_scroll_frame_p95: %.3f ms\n", percentile(frameMs, 0.95));
    std::printf("snapshot_scroll_frame_max: %.3f ms\n", percentile(frameMs, 1.0));
    std::printf("plain_pictures_scroll_frame_median: %.3f ms\n", percentile(plainMs, 0.5));
    std::printf("floor_empty_frame_median: %.3f ms\n", percentile(emptyMs, 0.5));
    std::printf("snapshot_renders: %llu renders\n",
                static_cast<unsigned long long>(cache.renders()));
    std::printf("snapshot_texture_peak: %.1f MB\n", cache.peakTextureBytes() / 1048576.0);
    // Worked out, not measured: two faces a card, at four bytes a pixel, with the scale applied to
    // both width and height. At scale 1 it would be 2 x 150 x 1003 x 448 x 4 bytes, about 514.2
    // MB.
    std::printf("snapshot_textures_if_all_kept: %.1f MB\n",
                2.0 * kCards * 1003 * 448 * engine.metrics().scale * engine.metrics().scale * 4 /
                    1048576.0);
    std::printf("peak_resident_memory: %.1f MB\n", residentAfterKb / 1024.0);
    std::printf("peak_resident_memory_before_list: %.1f MB\n", residentBeforeKb / 1024.0);
    // The engine goes before the folder it was given for its resources. The references engine and
    // cache point into it, so all figures are printed first.
    made.reset();
    std::filesystem::remove_all(resources);
    return 0;
}

// A whole story stage answered right, driven headless on the virtual clock as the scenario
// tests drive it (frames updated, not drawn; taps through the driver): the blizzard stage
// (world 6, stage 1) and a boss stage with its chest (world 1, stage 6), each from the battle's
// request until it has opened the next screen. Prints the wall time per second of battle, the
// heap allocations per warm frame from the first question on (operator new is replaced in
// AllocationCounter.h) and the peak resident memory.
//
// Prints: name: value unit, one a line.

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BattleBench.h"
#include "engine/driver/Driver.h"

namespace {

using Clock = std::chrono::steady_clock;

struct StageRun {
    double battleSeconds = 0;
    double wallMs = 0;
    double warmAllocationsPerFrame = 0;
    int answers = 0;
    bool finished = false;
};

StageRun playStage(int world, int stage) {
    StageRun result;
    maros::bench::BattleBench bench("tablet", world, stage);
    if (!bench.ok()) {
        return result;
    }
    maros::Engine& engine = bench.engine();
    maros::Driver driver(engine);
    const double startMs = engine.timeMs();
    const auto wallStart = Clock::now();
    long long allocations = 0;
    long long warmFrames = 0;
    bool warm = false;
    // Two minutes of battle at most; a stage answered right takes well under one.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        if (engine.scenes().currentSceneName() != "testsscreen" && !engine.scenes().isChanging()) {
            result.finished = true;
            break;
        }
        const maros::TestsScreen* battle = bench.battle();
        if (battle != nullptr && battle->accepting()) {
            warm = true;
            const long long before = maros::heapAllocations.load();
            driver.run("tap answerPanel" + std::to_string(battle->rightPanel() + 1));
            allocations += maros::heapAllocations.load() - before;
            warmFrames += 2;
            ++result.answers;
            continue;
        }
        const long long before = maros::heapAllocations.load();
        engine.frame(false);
        if (warm) {
            allocations += maros::heapAllocations.load() - before;
            ++warmFrames;
        }
    }
    result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    result.battleSeconds = (engine.timeMs() - startMs) / 1000.0;
    result.warmAllocationsPerFrame =
        warmFrames > 0 ? static_cast<double>(allocations) / warmFrames : 0.0;
    return result;
}

void print(const char* name, const StageRun& run) {
    std::printf("%s_answers: %d answers\n", name, run.answers);
    std::printf("%s_battle_time: %.1f s\n", name, run.battleSeconds);
    std::printf("%s_wall_time: %.1f ms\n", name, run.wallMs);
    std::printf("%s_wall_per_battle_second: %.2f ms\n", name, run.wallMs / run.battleSeconds);
    std::printf("%s_warm_frame_allocations: %.2f allocations\n", name, run.warmAllocationsPerFrame);
}

}  // namespace

int main() {
    const StageRun blizzard = playStage(6, 1);
    const StageRun boss = playStage(1, 6);
    if (!blizzard.finished || !boss.finished) {
        std::fprintf(stderr, "a stage did not end\n");
        return 1;
    }
    print("stage_w6s1", blizzard);
    print("stage_w1s6", boss);
    std::printf("stage_peak_resident_memory: %.1f MB\n", maros::bench::peakResidentMb());
    return 0;
}

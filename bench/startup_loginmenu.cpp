// Launch to the first frame of the save-slot screen with every catalogue sound decoded (real
// SDL_mixer on the dummy audio device), beside the engine's bare start-up (the engine made
// and one empty frame drawn), each in a fresh process. Prints `name: value unit` lines.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/ShellScenes.h"
#include "shell/loginmenu.h"

namespace {

struct Sample {
    double ms = 0;
    double peakMb = 0;
};

double elapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Runs in the child: returns the milliseconds to the first frame.
double launch(bool withApp, const std::string& documents) {
    // The clock starts before the options are filled and stops in the return expression, before
    // the app and engine are destroyed, so teardown is not counted.
    const auto start = std::chrono::steady_clock::now();
    maros::EngineOptions options;
    options.headless = true;
    options.audio = "sdl";
    options.documentsDir = documents;
    options.resourceDir = MAROS_RESOURCE_DIR;
    if (withApp) {
        options.firstLayout = maros::LoginMenu::layoutName;  // as the app's main names it
    }
    auto engine = maros::Engine::create(options);
    if (!engine.ok()) {
        std::fprintf(stderr, "%s\n", engine.error().c_str());
        std::exit(2);
    }
    std::unique_ptr<maros::App> app;
    if (withApp) {
        app = maros::App::create(**engine, (*engine)->audio());
        maros::registerShellScenes(*app);
        app->openFirstScreen();
    }
    (*engine)->frame(true);
    // Without this check a launch that ended on another screen would still give a plausible time.
    // The non-zero exit makes measure() give up.
    if (withApp && (*engine)->scenes().currentSceneName() != "loginmenu") {
        std::fprintf(stderr, "the save-slot screen did not open\n");
        std::exit(3);
    }
    return elapsedMs(start);
}

Sample measure(bool withApp) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::exit(1);
    }
    // The name is built before the fork, so parent and child share one folder. It is removed after
    // each run, so no launch finds files left by the one before.
    const std::string documents =
        (std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(documents);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        maros::setLogSink([](maros::LogLevel, const std::string&) {});
        const double ms = launch(withApp, documents);
        // The engine is already gone here, but ru_maxrss is a high-water mark and still holds its
        // peak. Linux reports it in kilobytes: 204800 becomes 200 MB.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double values[2] = {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
        if (write(pipeFds[1], values, sizeof values) != sizeof values) {
            _exit(1);
        }
        _exit(0);
    }
    // While the parent held its own write end, a child that died without writing would leave the
    // read below waiting forever. With it closed, the read returns 0 and got is false. A failed
    // fork ends the same way.
    close(pipeFds[1]);
    double values[2] = {0, 0};
    const bool got = read(pipeFds[0], values, sizeof values) == sizeof values;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(documents);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a launch failed\n");
        std::exit(1);
    }
    return {values[0], values[1]};
}

Sample median(bool withApp, int runs) {
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i) {
        samples.push_back(measure(withApp));
    }
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    // The middle run by time: with 5 runs, index 2 of the sorted samples. The peak memory comes
    // from that same run and is not a median of its own. runs must be at least 1.
    return samples[samples.size() / 2];
}

}  // namespace

int main() {
    // The last argument 0 keeps a driver already set in the environment; the children inherit
    // either choice.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Sample floor = median(false, 5);
    const Sample app = median(true, 5);
    std::printf("startup_engine_floor: %.1f ms\n", floor.ms);
    std::printf("startup_engine_floor_peak_memory: %.1f MB\n", floor.peakMb);
    std::printf("startup_loginmenu_first_frame: %.1f ms\n", app.ms);
    std::printf("startup_loginmenu_peak_memory: %.1f MB\n", app.peakMb);
    std::printf("startup_loginmenu_over_floor: %.2f x\n", app.ms / floor.ms);
    return 0;
}

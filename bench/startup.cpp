// Start-up: a fresh process to its first presented frame, for the app's engine start (window,
// renderer, fonts, textures, scene manager, the start-up's first scene request, one frame),
// for the whole launch to the first frame of the save-slot screen (the app's start-up with its
// stored volumes and every catalogue sound decoded through SDL_mixer, the shell's scenes, the
// save-slot screen opened), beside an SDL program that only opens a window and presents one
// frame. All run as child processes of this program (the same binary, so the same libraries
// are loaded), timed from the spawn to the moment the child's first present returns, in turn,
// so that the machine's moods fall on each alike.
//
// Prints: name: value unit, one a line.

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/ShellScenes.h"
#include "shell/loginmenu.h"

extern char** environ;

namespace {

constexpr int kRuns = 15;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int childApp() {
    maros::setLogSink([](maros::LogLevel, const std::string&) {});
    maros::EngineOptions options;
    options.device = "tallphone";
    options.resourceFallback = MAROS_RESOURCE_DIR;
    options.documentsDir = "/tmp/maros-bench-startup-docs";
    auto made = maros::Engine::create(options);
    if (!made) {
        std::fprintf(stderr, "%s\n", made.error().c_str());
        return 1;
    }
    (*made)->scenes().gotoScene("loginmenu", "fade", 300.0);
    (*made)->frame(true);
    std::printf("%lld\n", nowNs());
    std::fflush(stdout);
    return 0;
}

// earlyPictures: the engine decodes the save-slot layout's pictures while its window opens, as
// the app's main asks; without, they are decoded when the screen is built (for comparison).
int childLoginmenu(bool earlyPictures) {
    maros::setLogSink([](maros::LogLevel, const std::string&) {});
    maros::EngineOptions options;
    options.device = "tallphone";
    options.resourceFallback = MAROS_RESOURCE_DIR;
    options.documentsDir = "/tmp/maros-bench-startup-docs";
    if (earlyPictures) {
        options.firstLayout = maros::LoginMenu::layoutName;  // as the app's main names it
    }
    auto made = maros::Engine::create(options);
    if (!made) {
        std::fprintf(stderr, "%s\n", made.error().c_str());
        return 1;
    }
    maros::Engine& engine = **made;
    std::unique_ptr<maros::App> app = maros::App::create(engine, engine.audio());
    maros::registerShellScenes(*app);
    app->openFirstScreen();
    engine.frame(true);
    if (engine.scenes().currentSceneName() != "loginmenu" || !app->audiosfx.loaded()) {
        std::fprintf(stderr, "the save-slot screen did not open with its sounds\n");
        return 1;
    }
    std::printf("%lld\n", nowNs());
    std::fflush(stdout);
    return 0;
}

int childFloor() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    // The window the app opens for the tall-phone profile: its screen fitted to the monitor.
    SDL_Rect usable{0, 0, 1170, 2532};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double fit = std::min({1.0, 0.95 * usable.w / 1170.0, 0.95 * usable.h / 2532.0});
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(1170 * fit), static_cast<int>(2532 * fit), 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (window == nullptr || renderer == nullptr) {
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("%lld\n", nowNs());
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Spawns this program in `mode`; returns ms from the spawn to the child's first present.
double timeChild(const char* self, const char* mode) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    const long long start = nowNs();
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    char buffer[64];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    if (spawned == 0) {
        waitpid(pid, &status, 0);
    }
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) {
        return -1;
    }
    return static_cast<double>(std::atoll(out.c_str()) - start) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--app") == 0) {
        return childApp();
    }
    if (argc > 1 && std::strcmp(argv[1], "--loginmenu") == 0) {
        return childLoginmenu(true);
    }
    if (argc > 1 && std::strcmp(argv[1], "--loginmenu-late-pictures") == 0) {
        return childLoginmenu(false);
    }
    if (argc > 1 && std::strcmp(argv[1], "--floor") == 0) {
        return childFloor();
    }
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no screen here: SDL's offscreen windows
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // SDL_mixer decodes and mixes, nothing is heard
    std::vector<double> app;
    std::vector<double> loginmenu;
    std::vector<double> latePictures;
    std::vector<double> floor;
    for (int i = 0; i < kRuns; ++i) {
        const double a = timeChild("/proc/self/exe", "--app");
        const double l = timeChild("/proc/self/exe", "--loginmenu");
        const double p = timeChild("/proc/self/exe", "--loginmenu-late-pictures");
        const double f = timeChild("/proc/self/exe", "--floor");
        if (a < 0 || l < 0 || p < 0 || f < 0) {
            std::fprintf(stderr, "a child failed to start\n");
            return 1;
        }
        app.push_back(a);
        loginmenu.push_back(l);
        latePictures.push_back(p);
        floor.push_back(f);
    }
    const double appMedian = median(app);
    const double loginmenuMedian = median(loginmenu);
    const double floorMedian = median(floor);
    std::printf("startup_app_first_frame_median: %.2f ms\n", appMedian);
    std::printf("startup_loginmenu_first_frame_median: %.2f ms\n", loginmenuMedian);
    std::printf("startup_sdl_window_first_frame_median: %.2f ms\n", floorMedian);
    std::printf("startup_app_over_floor: %.2f ms\n", appMedian - floorMedian);
    std::printf("startup_loginmenu_over_sdl_window: %.2f x\n", loginmenuMedian / floorMedian);
    std::printf("startup_loginmenu_pictures_decoded_late_median: %.2f ms (%.2f x)\n",
                median(latePictures), median(latePictures) / floorMedian);
    return 0;
}

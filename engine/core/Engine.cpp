#include "engine/core/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RealClock.h"
#include "engine/core/SystemUi.h"
#include "engine/core/VirtualClock.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/PictureDecodes.h"
#include "engine/display/PictureFile.h"
#include "engine/display/PngDecoder.h"
#include "engine/display/Rect.h"
#include "engine/display/Renderer.h"
#include "engine/display/Snapshot.h"
#include "engine/display/SnapshotCache.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureCache.h"
#include "engine/display/TouchRouter.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileWrite.h"
#include "engine/system/Native.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledMapLoader.h"
#include "engine/timer/FrameListeners.h"
#include "engine/timer/Timers.h"
#include "engine/tween/Transitions.h"

namespace maros {

namespace {

// Started in both modes; SDL_INIT_VIDEO is added when there is a window. SDL counts subsystem
// starts, so the destructor must quit the same set that start() asked for.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER;

// Frames between sweeps of unused textures and text pictures (10 s at 60 frames a second).
constexpr std::uint64_t kPurgeFrames = 600;

// The graphics driver frees and allocates its per-frame buffers again every frame (a
// software rasteriser's tile bins, vertex uploads). glibc gives the top of the heap back to
// the system as soon as 128 KB lie free there, and the next frame faults the same pages in
// again, each zeroed by the kernel: some 400 page faults a frame at the tall-phone profile,
// on the thread that feeds the rasteriser. Keep up to 32 MB of freed memory in the heap and
// serve blocks under 8 MB from it. Process-wide and set once; other C libraries keep theirs.
void keepFreedHeap() {
#if defined(__GLIBC__)
    static const bool set = [] {
        mallopt(M_MMAP_THRESHOLD, 8 << 20);
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
        return true;
    }();
    (void)set;
#endif
}

}  // namespace

Engine::Engine() = default;

// Also runs on a half-started engine when start() fails, which is why the SDL handles are checked
// for null. The members are reset by hand because their automatic destruction comes after this
// body, when the renderer and SDL would already be gone.
Engine::~Engine() {
    // Scenes first (their destroy handlers still see the whole engine), then the tree, then
    // the textures it drew with, then SDL.
    scenes_.reset();
    touch_.reset();
    stage_.reset();
    // Points to the object systemUi_ owns, so it is cleared before that object goes.
    native_ = nullptr;
    systemUi_.reset();
    snapshots_.reset();
    audio_.reset();
    frameListeners_.reset();
    transitions_.reset();
    timers_.reset();
    renderer_.reset();
    texts_.reset();
    textures_.reset();
    // The renderer goes before the surface or window it draws to.
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(kSubsystems | (options_.headless ? 0u : SDL_INIT_VIDEO));
    }
}

Result<std::unique_ptr<Engine>> Engine::create(const EngineOptions& options) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Engine> engine(new Engine());
    if (std::optional<std::string> error = engine->start(options)) {
        return Result<std::unique_ptr<Engine>>::failure(*error);
    }
    return engine;
}

std::filesystem::path Engine::findResourceDir(const std::filesystem::path& fallback) {
    std::error_code ec;
    // An empty variable counts as unset. A set one wins without a check that the folder exists;
    // start() then warns if it does not.
    if (const char* env = std::getenv("MAROS_RESOURCES"); env != nullptr && *env != '\0') {
        return env;
    }
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "resources";
        // SDL allocated this string and the caller must free it; the path above already holds its
        // own copy.
        SDL_free(base);
        if (std::filesystem::is_directory(beside, ec)) {
            return beside;
        }
    }
    return fallback;
}

std::unique_ptr<PictureDecodes> Engine::decodeAhead(const std::string& layout) const {
    if (layout.empty()) {
        return nullptr;
    }
    // A layout that does not load is told when the screen builds it.
    const LogSink quiet = setLogSink([](LogLevel, const std::string&) {});
    TiledLoadResult loaded = loadLayout(resourceDir_, layout);
    setLogSink(quiet);
    if (!loaded.ok() || checkTiledMap(*loaded.map, layout)) {
        return nullptr;
    }
    std::vector<std::string> pictures;
    for (std::string& picture : layoutPictures(*loaded.map)) {
        if (PngDecoder::handles(picture)) {
            pictures.push_back(std::move(picture));
        }
    }
    if (pictures.empty()) {
        return nullptr;
    }
    // The renderer's largest texture is not known yet (the limit taken here is the one for a
    // renderer that states none); the cache checks each picture against the renderer's.
    return std::make_unique<PictureDecodes>(resourceDir_, std::move(pictures),
                                            largestTexture(nullptr));
}

std::optional<std::string> Engine::start(const EngineOptions& options) {
    options_ = options;
    std::optional<DeviceProfile> device = DeviceProfile::find(options.device);
    if (!device) {
        return "unknown device '" + options.device + "'";
    }
    device_ = *device;
    metrics_ = ScreenMetrics::zoomEven(device_);
    keepFreedHeap();

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Pictures are drawn at many sizes: filter them linearly where the renderer can.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    const Uint32 subsystems = kSubsystems | (options.headless ? 0u : SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(subsystems) != 0) {
        return std::string("SDL did not start: ") + SDL_GetError();
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        logError("the text library did not start: ", TTF_GetError());
    }

    std::error_code ec;
    resourceDir_ = options.resourceDir.empty() ? findResourceDir(options.resourceFallback)
                                               : std::filesystem::path(options.resourceDir);
    if (resourceDir_.empty() || !std::filesystem::is_directory(resourceDir_, ec)) {
        logWarning("resource folder '", resourceDir_.string(), "' not found");
    }
    // Begun before the window and the renderer, which take the longest part of the start
    // on this thread; the texture cache takes the pictures over once it exists.
    std::unique_ptr<PictureDecodes> ahead = decodeAhead(options.firstLayout);
    if (!options.documentsDir.empty()) {
        documentsDir_ = options.documentsDir;
    } else if (char* pref = SDL_GetPrefPath("maros", "marosedilyq")) {
        documentsDir_ = pref;
        SDL_free(pref);
    } else {
        return std::string("no documents folder: ") + SDL_GetError();
    }
    std::filesystem::create_directories(documentsDir_, ec);
    if (!std::filesystem::is_directory(documentsDir_, ec)) {
        return "documents folder '" + documentsDir_.string() + "' cannot be made";
    }

    if (options.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, device_.pixelWidth, device_.pixelHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_ == nullptr) {
            return std::string("offscreen surface not made: ") + SDL_GetError();
        }
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        clock_ = std::make_unique<VirtualClock>();
    } else {
        const std::string_view platform = SDL_GetPlatform();
        const bool onDevice = platform == "Android" || platform == "iOS";
        SDL_DisplayMode mode{};
        if (onDevice && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            // On a phone or tablet the screen itself is the profile, in portrait (SDL 2.26
            // reports no safe-area insets, so there are none).
            device_ = {"native", std::min(mode.w, mode.h), std::max(mode.w, mode.h), 1.0};
            metrics_ = ScreenMetrics::zoomEven(device_);
        }
        // On a desktop, the profile's screen scaled down to fit the monitor's usable area.
        SDL_Rect usable{0, 0, device_.pixelWidth, device_.pixelHeight};
        SDL_GetDisplayUsableBounds(0, &usable);
        const double fit = onDevice ? 1.0
                                    : std::min({1.0, 0.95 * usable.w / device_.pixelWidth,
                                                0.95 * usable.h / device_.pixelHeight});
        window_ =
            SDL_CreateWindow("marosedilyq", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, static_cast<int>(device_.pixelWidth * fit)),
                             std::max(1, static_cast<int>(device_.pixelHeight * fit)),
                             SDL_WINDOW_ALLOW_HIGHDPI |
                                 (onDevice ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN) : 0u));
        if (window_ == nullptr) {
            return std::string("window not opened: ") + SDL_GetError();
        }
        // SDL's offscreen and dummy video drivers have no GPU: draw in software there.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (driver != "offscreen" && driver != "dummy") {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        }
        if (sdlRenderer_ == nullptr) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (sdlRenderer_ != nullptr) {
            SDL_RenderSetLogicalSize(sdlRenderer_, device_.pixelWidth, device_.pixelHeight);
        }
        clock_ = std::make_unique<RealClock>();
    }
    if (sdlRenderer_ == nullptr) {
        return std::string("renderer not made: ") + SDL_GetError();
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);

    random_ = std::make_unique<Random>(
        options.seed ? *options.seed : static_cast<std::uint64_t>(std::time(nullptr)));
    textures_ = std::make_unique<TextureCache>(sdlRenderer_, resourceDir_);
    if (ahead) {
        textures_->adoptDecodes(std::move(ahead));
    }
    texts_ = std::make_unique<TextRenderer>(sdlRenderer_, resourceDir_, metrics_.scale);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    timers_ = std::make_unique<Timers>();
    transitions_ = std::make_unique<Transitions>();
    frameListeners_ = std::make_unique<FrameListeners>();
    stage_ = std::make_unique<Stage>();
    touch_ = std::make_unique<TouchRouter>(*stage_);
    scenes_ = std::make_unique<SceneManager>(*this);
    snapshots_ = std::make_unique<SnapshotCache>(sdlRenderer_, metrics_);

    const bool mixer = options.audio == "sdl" || (options.audio.empty() && !options.headless);
    std::unique_ptr<AudioBackend> backend;
    if (mixer) {
        backend = std::make_unique<MixerBackend>();
    } else {
        backend = std::make_unique<RecordingBackend>();
    }
    audio_ = std::make_unique<Audio>(std::move(backend), resourceDir_);
    // Channel number -> the sound file playing there; silent channels are left out.
    setDumpSection("sounds", [this] {
        nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
        const std::vector<std::string> playing = audio_->playingPerChannel();
        for (std::size_t i = 0; i < playing.size(); ++i) {
            if (!playing[i].empty()) {
                sounds[std::to_string(i + 1)] = playing[i];
            }
        }
        return sounds.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    });

    setSystemUi(std::make_unique<Native>(*this));
    return std::nullopt;
}

Group& Engine::overlay() {
    return stage_->overlay();
}

namespace {

// Inserts the object into parent, or into fallback when parent is null. T stays the concrete type,
// so callers get a Handle<Image>, for example, rather than a handle to a base class.
template <class T>
Handle<T> place(Group& fallback, Group* parent, std::shared_ptr<T> object) {
    (parent != nullptr ? *parent : fallback).insert(object);
    return object;
}

}  // namespace

Handle<Group> Engine::newGroup(Group* parent) {
    return place(overlay(), parent, std::make_shared<Group>());
}

Handle<Image> Engine::newImage(Group* parent, std::string_view path) {
    // When there is no texture the image is still made, with size 0 x 0; newImageRect() keeps the
    // requested size in that case.
    std::shared_ptr<Texture> texture = textures_->load(path);
    const double w = texture ? texture->width() : 0.0;
    const double h = texture ? texture->height() : 0.0;
    return place(overlay(), parent, std::make_shared<Image>(texture, std::string(path), w, h));
}

Handle<Image> Engine::newImageRect(Group* parent, std::string_view path, double width,
                                   double height) {
    return place(overlay(), parent,
                 std::make_shared<Image>(textures_->load(path), std::string(path), width, height));
}

Handle<Rect> Engine::newRect(Group* parent, double x, double y, double width, double height) {
    auto rect = std::make_shared<Rect>(width, height);
    rect->x = x;
    rect->y = y;
    return place(overlay(), parent, rect);
}

Handle<Text> Engine::newText(Group* parent, const TextOptions& options) {
    return place(overlay(), parent, std::make_shared<Text>(*texts_, options));
}

Handle<Mesh> Engine::newMesh(Group* parent) {
    return place(overlay(), parent, std::make_shared<Mesh>());
}

Handle<Snapshot> Engine::newSnapshot(Group* parent, double width, double height) {
    auto snapshot = std::make_shared<Snapshot>(width, height);
    // Registered so that the prepare() call in render() can deal with its texture before the tree
    // is drawn.
    snapshots_->add(snapshot);
    return place(overlay(), parent, snapshot);
}

// The cast gives null for any other kind of interface, so native_ is either the installed object
// or null, and the loop checks it before use. It must be read before the move, which empties ui.
void Engine::setSystemUi(std::unique_ptr<SystemUi> ui) {
    native_ = dynamic_cast<Native*>(ui.get());
    systemUi_ = std::move(ui);
}

// Keys stay unique: setting one again replaces its function and keeps its place in the order.
void Engine::setDumpSection(std::string key, std::function<std::string()> json) {
    for (auto& section : dumpSections_) {
        if (section.first == key) {
            section.second = std::move(json);
            return;
        }
    }
    dumpSections_.emplace_back(std::move(key), std::move(json));
}

// Empties SDL's event queue. Touches are queued here and handled when frame() calls
// dispatchQueued(), so no touch handler runs in the middle of polling.
void Engine::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        TouchEvent touch;
        bool isTouch = false;
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                // The loop goes on: the remaining events and the rest of this frame are still
                // processed before run() stops.
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other buttons are dropped here and do not reach native_.
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    // Logical size is set: mouse coordinates arrive in the profile's pixels.
                    const Point p = metrics_.pixelsToContent(event.button.x, event.button.y);
                    touch = {
                        0,
                        event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                        p.x, p.y};
                    isTouch = true;
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement counts while the left button is held, so plain hovering sends no touch.
                if (event.motion.which != SDL_TOUCH_MOUSEID &&
                    (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                    const Point p = metrics_.pixelsToContent(event.motion.x, event.motion.y);
                    touch = {0, TouchPhase::Moved, p.x, p.y};
                    isTouch = true;
                }
                break;
            // The position is scaled up first: 0.5, 0.25 on the 1080 x 1920 phone is pixel 540,
            // 480, which is then converted to content units.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are 0..1 over the window, which shows the whole profile.
                const Point p = metrics_.pixelsToContent(event.tfinger.x * device_.pixelWidth,
                                                         event.tfinger.y * device_.pixelHeight);
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                // Id 0 is the mouse.
                touch = {static_cast<std::int64_t>(event.tfinger.fingerId) + 1, phase, p.x, p.y};
                isTouch = true;
                break;
            }
            default:
                // Receives the event types not listed above, and may be null after setSystemUi().
                if (native_ != nullptr) {
                    native_->handleEvent(event);
                }
                break;
        }
        if (isTouch) {
            touch_->queue(touch);
        }
    }
}

// Each part gets the same fixed step, however long the frame really took. Drawing can be skipped
// without changing how the game advances.
void Engine::frame(bool drawFrame) {
    pollEvents();
    touch_->dispatchQueued();
    timers_->advance(frameMs);
    transitions_->advance(frameMs);
    frameListeners_->advance(frameMs);
    audio_->advance(frameMs);
    if (native_ != nullptr) {
        native_->advance(frameMs);
    }
    // Comes after the timers, transitions and listeners have advanced and before drawing, so the
    // picture shows the state after the switch.
    scenes_->switchPoint(frameMs);
    if (drawFrame) {
        draw();
    }
    // Raised at the end, so code running inside the first frame reads timeMs() as 0. The first
    // purge comes when the count reaches 600, the next at 1200.
    ++frameCount_;
    if (frameCount_ % kPurgeFrames == 0) {
        texts_->purgeUnused();
    }
}

void Engine::run() {
    double next = clock_->nowMs();
    while (!quit_) {
        frame(true);
        // Adds to the previous deadline rather than to the current time, so small delays do not
        // pile up.
        next += frameMs;
        const double now = clock_->nowMs();
        // The limit is four frames, about 67 ms. With next at 1000 and now at 1050, the wait
        // returns at once and the following frames catch up; with now at 1100, next becomes 1100
        // and the lost time is dropped.
        if (now > next + 4.0 * frameMs) {
            next = now;  // fell behind (a stall): drop the lost frames rather than rush them
        }
        clock_->waitUntil(next);
    }
}

void Engine::render() {
    // Snapshot textures first: they switch the render target.
    snapshots_->prepare(stage_->root());
    // Black, opaque background; clearing also removes the previous frame's picture.
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    renderer_->draw(stage_->root(), metrics_.contentToPixels());
}

void Engine::draw() {
    render();
    // Headless there is nothing to present, since the drawing goes to surface_.
    if (window_ != nullptr) {
        SDL_RenderPresent(sdlRenderer_);
    }
}

Result<SDL_Surface*> Engine::capture() {
    if (surface_ != nullptr) {
        draw();
        // A copy, so later frames do not change the caller's picture and freeing it leaves the
        // render target alone.
        SDL_Surface* copy = SDL_DuplicateSurface(surface_);
        if (copy == nullptr) {
            return Result<SDL_Surface*>::failure(std::string("no copy: ") + SDL_GetError());
        }
        return copy;
    }
    // The back buffer is undefined after a present: draw again and read before presenting.
    render();
    int w = 0;
    int h = 0;
    // Asks for the real output size, which can differ from the logical size set in start() on a
    // scaled or high-DPI window.
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr || SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                shot->pixels, shot->pitch) != 0) {
        // Serves both failures: SDL_FreeSurface does nothing when the surface was not made.
        SDL_FreeSurface(shot);
        return Result<SDL_Surface*>::failure(std::string("pixels not read: ") + SDL_GetError());
    }
    // Shows the frame just drawn, as draw() would have done.
    SDL_RenderPresent(sdlRenderer_);
    return shot;
}

std::optional<std::string> Engine::savePng(const std::filesystem::path& file) {
    Result<SDL_Surface*> shot = capture();
    if (!shot) {
        return shot.error();
    }
    Result<std::string> png = encodePicture(*shot, PictureFormat::Png);
    SDL_FreeSurface(*shot);
    if (!png) {
        return "cannot write " + file.string() + ": " + png.error();
    }
    // Written straight to the path asked for (it may be a device or a pipe), every byte checked.
    if (SaveResult written = writeFileWhole(file, *png); !written) {
        return written.message;
    }
    return std::nullopt;
}

}  // namespace maros

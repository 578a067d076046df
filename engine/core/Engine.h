#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DeviceProfile.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Result.h"
#include "engine/core/ScreenMetrics.h"
#include "engine/display/Handle.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace maros {

class Audio;
class Clock;
class FrameListeners;
class Group;
class Image;
class Mesh;
class Native;
class PictureDecodes;
class Random;
class Rect;
class Renderer;
class SceneManager;
class Snapshot;
class SnapshotCache;
class Stage;
class SystemUi;
class Text;
class TextRenderer;
class TextureCache;
class Timers;
class TouchRouter;
class Transitions;
struct TextOptions;

// The platform: window (or offscreen surface), clock, display tree, touch, scenes, timers and
// transitions. One per run, passed by reference; nothing in the engine is global.
//
// A frame, in this order: input events, timers, transitions, per-frame listeners, the scene
// switch point, drawing. Every frame advances the game by 1000/60 ms, whatever the display
// rate; the real clock paces frames at 60 a second.
class Engine {
  public:
    static constexpr double frameMs = 1000.0 / 60.0;

    // Opens the window (or, headless, an offscreen surface with a software renderer and the
    // virtual clock). Fails with a message for an unknown device, a missing documents folder
    // that cannot be made, or SDL failing to start.
    static Result<std::unique_ptr<Engine>> create(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    const DeviceProfile& device() const { return device_; }
    const ScreenMetrics& metrics() const { return metrics_; }
    const std::filesystem::path& resourceDir() const { return resourceDir_; }
    const std::filesystem::path& documentsDir() const { return documentsDir_; }

    // The resource folder: $MAROS_RESOURCES, else "resources" next to the binary, else the
    // folder the build was made with (fallback may be empty).
    static std::filesystem::path findResourceDir(const std::filesystem::path& fallback);

    // --- display tree ------------------------------------------------------------------
    // Each factory puts the new object in front of `parent`'s children, or on the overlay
    // above every scene when parent is null.
    Handle<Group> newGroup(Group* parent = nullptr);
    // A picture at its own pixel size as content units.
    Handle<Image> newImage(Group* parent, std::string_view path);
    // A picture stretched to width x height.
    Handle<Image> newImageRect(Group* parent, std::string_view path, double width, double height);
    // A rectangle centred on (x, y) (the default anchors).
    Handle<Rect> newRect(Group* parent, double x, double y, double width, double height);
    Handle<Text> newText(Group* parent, const TextOptions& options);
    Handle<Mesh> newMesh(Group* parent);
    // A group of width x height units drawn from a texture of its children (see Snapshot).
    Handle<Snapshot> newSnapshot(Group* parent, double width, double height);

    Stage& stage() { return *stage_; }
    // Objects made without a parent; drawn above every scene.
    Group& overlay();
    TextureCache& textures() { return *textures_; }
    TextRenderer& texts() { return *texts_; }
    Renderer& renderer() { return *renderer_; }
    TouchRouter& touch() { return *touch_; }
    SceneManager& scenes() { return *scenes_; }
    Timers& timers() { return *timers_; }
    Transitions& transitions() { return *transitions_; }
    FrameListeners& frameListeners() { return *frameListeners_; }
    Random& random() { return *random_; }
    Clock& clock() { return *clock_; }
    // The sound device: SDL_mixer, or the recording backend when headless (unless --audio sdl).
    Audio& audio() { return *audio_; }
    // Alerts, text fields, the share sheet, web addresses and platform facts. Installed at
    // start as the system interface; replacing that (setSystemUi) leaves the engine without.
    Native& native() { return *native_; }
    SnapshotCache& snapshots() { return *snapshots_; }

    // Null until the system-interface module installs one.
    SystemUi* systemUi() { return systemUi_.get(); }
    void setSystemUi(std::unique_ptr<SystemUi> ui);

    // Extra sections of the driver's state dump (the audio module adds "sounds"): each gives
    // a JSON text.
    void setDumpSection(std::string key, std::function<std::string()> json);
    const std::vector<std::pair<std::string, std::function<std::string()>>>& dumpSections() const {
        return dumpSections_;
    }

    // --- time and the loop --------------------------------------------------------------
    // Game time in ms: frames run so far x frameMs.
    double timeMs() const { return static_cast<double>(frameCount_) * frameMs; }
    std::uint64_t frameCount() const { return frameCount_; }

    // One frame; `draw` false skips drawing and presenting (the headless driver draws only
    // what it looks at, which gives the same pixels).
    void frame(bool draw = true);
    // Frames paced by the clock until quit is requested (the window closed, or requestQuit).
    void run();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Draws the current state into the render target (and presents it in a window).
    void draw();
    // The current frame as a surface (caller frees it), or a message: the profile's pixel size
    // when headless, the window's output size otherwise.
    Result<SDL_Surface*> capture();
    // Saves capture() as a PNG file.
    std::optional<std::string> savePng(const std::filesystem::path& file);

    SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
    // Null when headless.
    SDL_Window* sdlWindow() const { return window_; }

  private:
    Engine();
    std::optional<std::string> start(const EngineOptions& options);
    // The decoding of the pictures of options().firstLayout, begun; null when there is none.
    std::unique_ptr<PictureDecodes> decodeAhead(const std::string& layout) const;
    void pollEvents();
    void render();

    EngineOptions options_;
    DeviceProfile device_;
    ScreenMetrics metrics_;
    std::filesystem::path resourceDir_;
    std::filesystem::path documentsDir_;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless render target
    SDL_Renderer* sdlRenderer_ = nullptr;
    bool sdlStarted_ = false;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Transitions> transitions_;
    std::unique_ptr<FrameListeners> frameListeners_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<TouchRouter> touch_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SystemUi> systemUi_;
    Native* native_ = nullptr;  // systemUi_ when it is the engine's own
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<SnapshotCache> snapshots_;
    std::vector<std::pair<std::string, std::function<std::string()>>> dumpSections_;

    std::uint64_t frameCount_ = 0;
    bool quit_ = false;
};

}  // namespace maros

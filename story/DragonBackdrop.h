#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/display/Handle.h"
#include "shell/generalsettings.h"

namespace maros {

class App;
class DisplayObject;
class Group;
class OsselHelper;
class OwnerScope;
class Text;
class TiledLayout;

// What a dragon scene chooses of its backdrop.
struct DragonBackdropChoices {
    // The opening story shows its back button (and gives it an action); the diploma story
    // hides it and its shadow.
    bool backShown = true;
    // The balloon's text until the scene changes it.
    std::string firstText;
    // The dragon descends from above the screen with its roar; otherwise it waits above the
    // screen, silent.
    bool descend = true;
};

// The backdrop the two dragon scenes share, built from the unfitted layout `dragon` (its
// units are content units on every screen shape): the night sky, the planet turning once in
// 80 s, the two great clouds drifting right to left from their appear markers, the back
// button and its shadow, the balloon with its shadow and its text (hidden until the dragon
// lands), and the dragon, drawn in the layer of the `dragon` marker (above the planet and the
// clouds, below the shadows, the balloon and the back button).
//
// Descent (from the build, ms): 0 the dragon starts down from y = -H/2 (outCubic, 5000);
// 1000 the roar; 5000 it stands with its origin at the screen's centre and the landing step
// runs. The roar and the landing are the screen's own delayed steps (schedule), so neither
// runs once the screen has begun to hide; the movements are transitions of the screen's
// scope, stopped by stop().
class DragonBackdrop {
  public:
    static constexpr double roarAtMs = 1000.0;
    static constexpr double descentMs = 5000.0;
    static constexpr double planetTurnMs = 80000.0;
    static constexpr double cloudAlpha = 0.8;
    static constexpr double dragonScale = 0.7;

    // A delayed step owned by the screen (Screen::after).
    using Schedule = std::function<void(double ms, std::function<void()> step)>;

    DragonBackdrop() = default;
    ~DragonBackdrop();
    DragonBackdrop(const DragonBackdrop&) = delete;
    DragonBackdrop& operator=(const DragonBackdrop&) = delete;

    // Builds onto `layout` (loaded into `view`); with descend, schedules the roar and then
    // `landing`. The layout's missing pieces are logged and left out.
    void build(App& app, OwnerScope& scope, Group& view, const TiledLayout& layout,
               const DragonBackdropChoices& choices, const Schedule& schedule,
               std::function<void()> landing);

    // The balloon, its shadow and its text: alpha 1 or 0.
    void showBalloon(bool shown);
    void setText(std::string text);
    const Handle<Text>& text() const { return text_; }
    const std::shared_ptr<OsselHelper>& dragon() const { return dragon_; }
    // Stops and removes the dragon (once).
    void removeDragon();

    // The scene's music looping on channel 1 while the music is on, and its ambience once on
    // another channel whatever the music switch says. At the show's end.
    void startSound(const generalsettings::DragonSound& sound);
    // As the screen begins to hide: the dragon stopped and removed, every transition of the
    // screen's scope cancelled (never by tag: the next screen, already made, may use the
    // same tag), all audio stopped.
    void stop();

  private:
    void drift(const Handle<DisplayObject>& cloud, double fromX, double toX, int minMs, int maxMs);
    void turnPlanet(const Handle<DisplayObject>& planet);

    App* app_ = nullptr;
    OwnerScope* scope_ = nullptr;
    Handle<DisplayObject> balloon_;
    Handle<DisplayObject> balloonShadow_;
    Handle<Text> text_;
    std::shared_ptr<OsselHelper> dragon_;
    SoundHandle music_;
    SoundHandle ambience_;
};

}  // namespace maros

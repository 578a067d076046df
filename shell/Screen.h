#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Handle.h"
#include "engine/display/PropertyValue.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledLayout.h"
#include "engine/timer/TimerHandle.h"

namespace maros {

class App;
class DisplayObject;
class Group;
class Text;
struct TextOptions;

// What hidden screens the scene manager discards, and when.
enum class Discard {
    Nothing,    // keep every hidden screen (settings, statistics, user creation)
    WhenShown,  // most screens: once fully shown, every hidden one goes
    AsHiding,   // the save-slot screen: as it hides, every one but the screen it opens
};

// The pattern every screen of the app is written on. A screen derives from Screen, overrides
// the phases it needs (onCreate, willShow, didShow, willHide, didHide, onDestroy) and gets:
//
// - its layout, loaded by name into its view, fitted to the screen and its buttons made
//   (loadLayout), and the layout's objects by name (find, setShown, onButton);
// - leave(scene, effect, ms): the screen's one way out. It asks for the change once and
//   ignores every later request while the screen is leaving or any scene change runs;
// - delayed steps it owns (after, every): a step never runs once the screen has begun to hide,
//   even if the screen is shown again before the step was due, and the scene's scope drops
//   what is left when the screen is discarded. Game steps (counting, saving, the next
//   question) run on these, never in a transition's completion, so that a missing picture or
//   a cancelled transition cannot stop them;
// - guard(callback): an alert's or the system's callback that does nothing once the screen is
//   gone (destroyed).
//
// The timeline of each screen, its steps in ms, is written once, in its header.
class Screen : public Scene {
  public:
    Screen(App& app, Discard discard);
    ~Screen() override;

    // Final: the bookkeeping of the pattern runs around the screen's own phases.
    void create(const SceneEvent& event) final;
    void show(const SceneEvent& event) final;
    void hide(const SceneEvent& event) final;
    void destroy(const SceneEvent& event) final;

    // From leave() or the start of the hide, until the next show.
    bool leaving() const { return leaving_; }
    const TiledLayout& layout() const { return layout_; }

  protected:
    virtual void onCreate(const SceneEvent& event) {}
    virtual void willShow(const SceneEvent& event) {}
    virtual void didShow(const SceneEvent& event) {}
    virtual void willHide(const SceneEvent& event) {}
    virtual void didHide(const SceneEvent& event) {}
    virtual void onDestroy(const SceneEvent& event) {}

    App& app() const { return app_; }

    // The layout `name` in the view: fitted with Globals::scaleMap unless `fitted` is false
    // (then its units are content units), its "button" objects made buttons. False when it
    // could not be loaded: the player is told, and the screen is left without one.
    bool loadLayout(std::string_view name, bool fitted = true);
    // Forgets the layout and removes its group (a screen that rebuilds on every show).
    void dropLayout();

    // The front-most object of that name in the layout, or nullptr. A screen that takes
    // objects out of its layout finds them here too.
    virtual DisplayObject* find(std::string_view name) const;
    // Alpha 1 or 0; a missing object is left alone.
    void setShown(std::string_view name, bool shown) const;
    // The layout button's action; a layout without the button is logged.
    void onButton(std::string_view name, std::function<void()> action);

    // Asks for the change to `scene` once. False, and nothing asked, while the screen is
    // leaving or a change runs, or when the scene manager refuses (unknown scene).
    bool leave(std::string_view scene, std::string_view effect = "fade", double ms = 300.0,
               PropertyMap params = {});
    // Whether leave() would ask now: the screen is not leaving and no change runs.
    bool canLeave() const;
    // The way back when the screen cannot go on (its layout did not load): a guarded call
    // that leaves, fading, for the screen the player came from, or the save slots. Called
    // while the change into this screen still runs (an alert closed during its fade), it
    // leaves as soon as that change has ended.
    std::function<void()> leaveBack();

    // A step `ms` from now, owned by the screen (see above). Returns its handle.
    TimerHandle after(double ms, std::function<void()> step);
    // `times` steps (Timers::forever: without end), `ms` apart, each told its count from 1.
    TimerHandle every(double ms, int times, std::function<void(int)> step);
    void cancel(TimerHandle& handle);

    // The callback, which does nothing once this screen is destroyed.
    std::function<void(int)> guard(std::function<void(int)> callback) const;
    std::function<void()> guard(std::function<void()> callback) const;

    // A text in `parent` (the view when null).
    Handle<Text> makeText(const TextOptions& options, Group* parent = nullptr);

    // True on a tall screen (safe-area ratio above 1.8), where layouts are scaled by 0.85.
    bool tall() const;
    double scaling() const;

  private:
    bool current(unsigned epoch) const { return epoch == epoch_ && !leaving_; }
    void goBack();

    App& app_;
    Discard discard_;
    TiledLayout layout_;
    std::string leavingTo_;
    std::string cameFrom_;
    bool justCreated_ = false;
    bool leaving_ = false;
    // Raised at every hide: a step runs only in the visit that made it.
    unsigned epoch_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace maros

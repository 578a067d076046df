/*
 * Keeps scenes by name and moves the screen from one to the next in stages. gotoScene stores a
 * request in pending_; the next switchPoint moves it to running_ and calls begin, which makes the
 * scene if needed, sets its view to the starting pose and sends the will events. Later switchPoint
 * calls go to step until the time is up, then finish settles the views and sends the did events. A
 * change with no effect or no time goes from begin straight to finish.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureCache.h"
#include "engine/display/TouchRouter.h"
#include "engine/scene/Scene.h"
#include "engine/timer/OwnerScope.h"

namespace maros {

enum class Effect { None, Fade, CrossFade, FromTop };

// One change of scene, from request to did events. begin fills in `from`; the events refer to
// params in here, so the Change must outlive the handlers it is sent to.
struct SceneManager::Change {
    std::string to;
    std::string from;
    Effect effect = Effect::None;
    double ms = 0.0;
    double elapsed = 0.0;
    PropertyMap params;
};

namespace {

Effect effectNamed(std::string_view name) {
    if (name == "fade") {
        return Effect::Fade;
    }
    if (name == "crossFade") {
        return Effect::CrossFade;
    }
    if (name == "fromTop") {
        return Effect::FromTop;
    }
    if (!name.empty()) {
        logWarning("scene effect '", name, "' is not known: the scene changes at once");
    }
    return Effect::None;
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    // Destroy in a fixed order (by name) so that every destroy handler runs, the current scene
    // included.
    pending_.reset();
    running_.reset();
    current_.clear();
    while (!scenes_.empty()) {
        destroyScene(scenes_.begin()->first);
    }
}

void SceneManager::registerScene(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool SceneManager::isRegistered(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

// The checks come before any state is touched, so a refused request leaves the change under way
// and the touch block as they were. Touches are blocked from the request on, not from the first
// frame of the effect.
bool SceneManager::gotoScene(std::string_view name, std::string_view effect, double ms,
                             PropertyMap params) {
    if (!isRegistered(name)) {
        logError("gotoScene: no scene is registered as '", name, "'");
        return false;
    }
    if (isChanging()) {
        logWarning("gotoScene('", name, "') ignored: a change to '",
                   pending_ ? pending_->to : running_->to, "' is under way");
        return false;
    }
    if (name == current_) {
        logWarning("gotoScene('", name, "') ignored: it is the current scene");
        return false;
    }
    pending_ = std::make_unique<Change>();
    pending_->to = std::string(name);
    pending_->effect = effectNamed(effect);
    pending_->ms = std::max(0.0, ms);
    pending_->params = std::move(params);
    engine_.touch().setScenesBlocked(true);
    return true;
}

Scene* SceneManager::scene(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

Scene* SceneManager::currentScene() const {
    return scene(current_);
}

// The frame that begins a change adds no time to it. At 1000/60 ms a frame, a 100 ms effect begins
// on one frame and ends on the sixth after it.
void SceneManager::switchPoint(double frameMs) {
    if (running_) {
        step(*running_, frameMs);
        return;
    }
    if (pending_) {
        running_ = std::move(pending_);
        begin(*running_);
    }
}

void SceneManager::begin(Change& change) {
    change.from = current_;
    const SceneEvent will{ScenePhase::Will, change.params};
    Scene* entering = scene(change.to);
    if (entering == nullptr) {
        std::unique_ptr<Scene> made = factories_.find(change.to)->second();
        if (!made) {
            logError("scene '", change.to, "' was not made by its factory");
            running_.reset();
            engine_.touch().setScenesBlocked(false);
            return;
        }
        // The scene is filled in and stored before create runs, so the handler can use engine(),
        // view() and scope() and find the scene by name. current_ still names the old scene then.
        made->name_ = change.to;
        made->engine_ = &engine_;
        made->view_ = std::make_shared<Group>();
        made->view_->name = change.to;
        made->scope_ = std::make_unique<OwnerScope>(engine_.transitions(), engine_.timers(),
                                                    engine_.frameListeners());
        engine_.stage().scenes().insert(made->view_);
        entering = made.get();
        scenes_.emplace(change.to, std::move(made));
        entering->create(will);
    }
    Group& view = entering->view();
    view.toFront();
    view.visible = true;
    view.alpha =
        (change.effect == Effect::Fade || change.effect == Effect::CrossFade) && change.ms > 0.0
            ? 0.0
            : 1.0;
    view.y =
        change.effect == Effect::FromTop && change.ms > 0.0 ? -ScreenMetrics::contentHeight : 0.0;
    // From here currentScene() gives the entering scene, even inside the old one's hide will
    // handler.
    current_ = change.to;
    if (Scene* leaving = scene(change.from)) {
        leaving->hide(will);
    }
    if (Scene* shown = scene(change.to)) {
        shown->show(will);
    }
    if (change.effect == Effect::None || change.ms <= 0.0) {
        finish(change);
    }
}

// begin finishes a 0 ms change itself, so the division by ms is sound. In a 200 ms fade, 50 ms
// gives t = 0.25, with the old view at alpha 0.5 and the new at 0; 150 ms gives t = 0.75, with the
// old at 0 and the new at 0.5.
void SceneManager::step(Change& change, double frameMs) {
    change.elapsed += frameMs;
    // A frame boundary that lands on the end within rounding counts as the end.
    const double t = change.elapsed >= change.ms - 1e-6 ? 1.0 : change.elapsed / change.ms;
    Scene* leaving = scene(change.from);
    Scene* entering = scene(change.to);
    switch (change.effect) {
        case Effect::Fade:
            if (leaving != nullptr) {
                leaving->view().alpha = std::max(0.0, 1.0 - 2.0 * t);
            }
            if (entering != nullptr) {
                entering->view().alpha = std::max(0.0, 2.0 * t - 1.0);
            }
            break;
        case Effect::CrossFade:
            if (leaving != nullptr) {
                leaving->view().alpha = 1.0 - t;
            }
            if (entering != nullptr) {
                entering->view().alpha = t;
            }
            break;
        case Effect::FromTop:
            if (entering != nullptr) {
                entering->view().y = -ScreenMetrics::contentHeight * (1.0 - t);
            }
            break;
        case Effect::None:
            break;
    }
    if (t >= 1.0) {
        finish(change);
    }
}

// `change` is the object running_ owned, so `done` has to live to the end of the method to keep it
// and the event's params valid.
void SceneManager::finish(Change& change) {
    // Take the change off first: a did handler may ask for the next one.
    const std::unique_ptr<Change> done = std::move(running_);
    // Set before the handlers run, so that a gotoScene from one of them can block touches again
    // and have it stay.
    engine_.touch().setScenesBlocked(pending_ != nullptr);
    const SceneEvent did{ScenePhase::Did, change.params};
    if (Scene* leaving = scene(change.from); leaving != nullptr && change.from != current_) {
        Group& view = leaving->view();
        view.visible = false;
        view.alpha = 1.0;
        view.y = 0.0;
    }
    if (Scene* entering = scene(change.to)) {
        entering->view().alpha = 1.0;
        entering->view().y = 0.0;
    }
    if (Scene* leaving = scene(change.from)) {
        leaving->hide(did);
    }
    if (Scene* entering = scene(change.to)) {
        entering->show(did);
    }
}

// Names are gathered first because destroyScene erases from the map being looped over. If a
// destroy handler has already removed a listed scene, destroyScene finds nothing and returns.
void SceneManager::removeHidden(std::string_view keep) {
    std::vector<std::string> names;
    for (const auto& [name, scene] : scenes_) {
        const bool inChange = running_ && (name == running_->to || name == running_->from);
        if (name != current_ && name != keep && !inChange) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        destroyScene(name);
    }
}

bool SceneManager::removeScene(std::string_view name) {
    if (name == current_ || scene(name) == nullptr) {
        return false;
    }
    if (running_ && (name == running_->to || name == running_->from)) {
        return false;
    }
    destroyScene(std::string(name));
    return true;
}

void SceneManager::destroyScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        return;
    }
    // The scene leaves the map before its destroy handler runs, so a lookup or second removal from
    // there finds nothing. `name` may be the map's own key, as in the destructor, and must not be
    // read after the erase.
    std::unique_ptr<Scene> doomed = std::move(it->second);
    scenes_.erase(it);
    const PropertyMap none;
    doomed->destroy(SceneEvent{ScenePhase::Did, none});
    doomed->scope_->cancelAll();
    doomed->view_->removeSelf();
    doomed.reset();
    // The pictures only that scene showed go with it (a later visit loads them again).
    engine_.textures().purgeUnused();
}

}  // namespace maros

/*
 * Puts a battle's stage picture into the layers it is given and sets it in motion. generateBG
 * builds the template, moves the named objects into their final layers, frees the remainder and
 * starts the cloud drift. It also remembers the layers, which createEffect and moveBG use, so it
 * has to run first. Transitions go through the shared scope_, and the drift's callback holds this,
 * so the object must live until that scope is cancelled.
 */
#include "story/testBG.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/tiled/TiledLayoutBuilder.h"
#include "engine/timer/OwnerScope.h"
#include "shell/App.h"
#include "shell/button.h"

namespace maros {

namespace {

constexpr double cloudDriftMs = 32000;
constexpr double cloudY = 120;
constexpr std::string_view cloudNames[] = {"cloud1", "cloud2", "cloud3", "cloud4", "cloud5"};

// Moves the layout object `name` into `to` (front-most); a dead handle when it is missing.
template <class T>
Handle<T> take(const TiledLayout& layout, std::string_view name, Group* to) {
    // A missing object and one of the wrong type end alike, with a log entry and a dead handle, so
    // callers test the handle before use.
    DisplayObject* object = layout.findObject(name);
    auto typed = object ? std::dynamic_pointer_cast<T>(object->shared()) : nullptr;
    if (!typed || to == nullptr) {
        logError("stage background: no object ", name);
        return {};
    }
    to->insert(typed);
    return Handle<T>(typed);
}

}  // namespace

TestBG::TestBG(App& app, OwnerScope& scope) : app_(app), scope_(scope), weather_(app, scope) {}

const TestBG::Background& TestBG::generateBG(const GraphicRegions& layers) {
    layers_ = layers;
    // Cleared first, so a failed build returns only dead handles and nothing from before.
    background_ = {};
    Engine& engine = app_.engine;
    const ScreenFit& fit = app_.globals.fit();
    const TiledMap& stage = w1s1_.loadFN(app_.globals.world.value_or(WorldScene{}));
    Group* back = layers.BGimageGroup.get();
    Group* hud = layers.interfaceRegions.get();
    auto built = buildLayout(engine, stage, "w1s1", back);
    if (!built.ok()) {
        logError("stage background: ", built.error());
        return background_;
    }
    TiledLayout layout = built.value();
    layout.extend("button", button::extension(engine, fit.scaling));

    Background& bg = background_;
    // The order of these calls is the drawing order, since each object is put in front of those
    // already in the layer. The gradient is created last and covers the strips.
    bg.sky = take<Image>(layout, "back", back);
    if (Image* sky = bg.sky.get()) {
        sky->x = fit.W / 2;
        sky->y = sky->height() / 2;
    }
    for (std::size_t i = 0; i < bg.clouds.size(); ++i) {
        bg.clouds[i] = take<Image>(layout, cloudNames[i], back);
        if (Image* cloud = bg.clouds[i].get()) {
            cloud->x = fit.W + cloud->width() / 2;
            cloud->y = cloudY;
        }
    }
    bg.landscape = take<Image>(layout, "middle", back);
    bg.foregroung = take<Image>(layout, "front", back);
    for (Image* strip : {bg.landscape.get(), bg.foregroung.get()}) {
        if (strip != nullptr) {
            // With the anchor at the left edge, x 0 is the start of the walk, and moveBG can take
            // width - W as the whole way to go.
            strip->anchorX = 0;
            strip->x = 0;
            strip->y = strip->height() / 2;
        }
    }
    bg.backBTNshadow = take<DisplayObject>(layout, "backbtn_shadow", hud);
    bg.backBTN = take<DisplayObject>(layout, "backbtn", hud);
    bg.BGgrad = engine.newImage(back, "GFX/interface/back_gradient.png");
    bg.BGgrad->x = fit.W / 2;
    bg.BGgrad->y = fit.H / 2;
    // What is left of the template: its layer groups and the button's empty label.
    if (Group* rest = layout.group().get()) {
        // Only after the last take: whatever is still in the template's group goes with it.
        rest->removeSelf();
    }
    driftCloud();
    return background_;
}

void TestBG::createEffect() {
    // The same fallback as in generateBG, so picture and weather agree on the stage even when no
    // world is set.
    const WorldScene stage = app_.globals.world.value_or(WorldScene{});
    weather_.start(StageWeather::forStage(stage.world, stage.scene), layers_);
}

void TestBG::moveBG(int slots, int steps) {
    // slots - 2 is the divisor below, so 2 would divide by zero and fewer would turn the walk
    // round.
    if (slots <= 2) {
        logError("stage background: a walk needs more than 2 question slots, not ", slots);
        return;
    }
    const double W = app_.globals.fit().W;
    const Image* front = background_.foregroung.get();
    const Image* middle = background_.landscape.get();
    // The part of the strip beyond the screen is shared out over slots - 2 steps: a front 5172
    // wide with W = 1563 and 18 slots gives 3609 / 16 = 225.5625. A missing strip gets step 0 and
    // is skipped by scroll.
    const double frontStep = front ? (front->width() - W) / (slots - 2) : 0.0;
    const double middleStep = middle ? (middle->width() - W) / (slots - 2) : 0.0;
    TweenOptions walk;
    walk.time = app_.globals.walkTime * steps;
    walk.easing = easing::inOutQuad;
    auto scroll = [&](const DisplayObject* object, std::weak_ptr<Tweenable> target, double by) {
        if (object != nullptr) {
            // The goal counts from x at the moment of the call, so a walk begun before the last
            // one has ended would start from a place in between.
            scope_.to(std::move(target), {{"x", object->x - by * steps}}, walk);
        }
    };
    scroll(front, background_.foregroung.tweenTarget(), frontStep);
    scroll(middle, background_.landscape.tweenTarget(), middleStep);
    scroll(layers_.cloudGroup.get(), layers_.cloudGroup.tweenTarget(), 4 * middleStep);
    scroll(layers_.snowGroup.get(), layers_.snowGroup.tweenTarget(), 4 * middleStep);
}

void TestBG::driftCloud() {
    const int pick = app_.engine.random().range(1, 5);
    // The draw is 1 to 5, the array 0 to 4. A cloud that is missing ends the drift, as only a
    // finished flight starts the next.
    const Handle<Image> cloud = background_.clouds[static_cast<std::size_t>(pick - 1)];
    const Image* image = cloud.get();
    if (image == nullptr) {
        return;
    }
    const double W = app_.globals.fit().W;
    TweenOptions drift;
    drift.time = cloudDriftMs;
    drift.tag = "workingTrans";
    // The cloud is parked again before the next draw, so the same one can be picked at once and
    // still enter from the right. If it has died meanwhile, the chain stops.
    drift.onComplete = [this, cloud, W] {
        if (Image* parked = cloud.get()) {
            parked->x = W + parked->width() / 2;
            driftCloud();
        }
    };
    // The cloud's x is its centre, so minus a full width leaves half a width to spare: one 200
    // wide with W = 1563 goes from 1663 to -200, where its right edge is at -100.
    scope_.to(cloud.tweenTarget(), {{"x", -image->width()}}, drift);
}

}  // namespace maros

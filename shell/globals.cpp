/*
 * Measures the usable screen area and applies the resulting scale factor to maps and single
 * objects. ScreenFit::measure runs first, and its result is moved into Globals, which derives its
 * factor from the stored ratio. The scaling helpers multiply the present scale, so calling one
 * twice on an object compounds: with 0.85 it ends at 0.7225.
 */
#include "shell/globals.h"

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/tween/Transitions.h"

namespace maros {

ScreenFit ScreenFit::measure(Engine& engine) {
    const ScreenMetrics& metrics = engine.metrics();
    ScreenFit fit;
    fit.W = ScreenMetrics::contentWidth;
    fit.H = ScreenMetrics::contentHeight;
    fit.topInset = metrics.topInset;
    fit.leftInset = metrics.leftInset;
    fit.bottomInset = metrics.bottomInset;
    fit.rightInset = metrics.rightInset;
    fit.safeAreaWidth = metrics.visibleWidth - (metrics.leftInset + metrics.rightInset);
    fit.safeAreaHeight = metrics.visibleHeight - (metrics.topInset + metrics.bottomInset);
    // Each call creates another hidden rectangle without a parent, so measuring repeatedly adds
    // objects.
    fit.safeArea = engine.newRect(nullptr, 0, 0, fit.safeAreaWidth, fit.safeAreaHeight);
    if (auto area = fit.safeArea.get()) {
        area->anchorX = 0.0;
        area->anchorY = 0.0;
        area->x = metrics.screenOriginX + metrics.leftInset;
        area->y = metrics.screenOriginY + metrics.topInset;
        area->visible = false;
        area->name = "safeArea";
    }
    // A zero or negative width gives ratio 0 and avoids the division.
    fit.screenRatio = fit.safeAreaWidth > 0 ? fit.safeAreaHeight / fit.safeAreaWidth : 0.0;
    fit.scaling = scalingFor(fit.screenRatio);
    return fit;
}

// The factor is read from fit_, as fit has been moved from. This needs fit_ declared before
// layoutFactor_ in the class, since members are initialised in declaration order.
Globals::Globals(Engine& engine, ScreenFit fit)
    : engine_(engine),
      fit_(std::move(fit)),
      layoutFactor_(ScreenFit::scalingFor(fit_.screenRatio)) {
    // Made without a parent: on the overlay, outside every scene's view.
    bufferGroup = engine_.newGroup(nullptr);
    if (auto group = bufferGroup.get()) {
        group->name = "bufferGroup";
    }
}

// Centres on the content width across, but on the safe area's height down.
void Globals::scaleMap(Group& group) const {
    group.anchorX = 0.5;
    group.anchorY = 0.5;
    group.anchorChildren = true;
    group.x = fit_.W / 2;
    group.y = fit_.safeAreaHeight / 2;
    group.xScale *= layoutFactor_;
    group.yScale *= layoutFactor_;
}

void Globals::scaleME(DisplayObject& object) const {
    object.xScale *= layoutFactor_;
    object.yScale *= layoutFactor_;
}

// Grows to 1.8 in 50 ms, then returns to 1.0 in 180 ms. The target is captured by value because
// the callback runs after this call has returned.
void Globals::enlarge(const Handle<DisplayObject>& object) const {
    Transitions& transitions = engine_.transitions();
    const auto target = object.tweenTarget();
    TweenOptions grow;
    grow.time = 50;
    grow.onComplete = [&transitions, target] {
        TweenOptions shrink;
        shrink.time = 180;
        transitions.to(target, {{"xScale", 1.0}, {"yScale", 1.0}}, shrink);
    };
    transitions.to(target, {{"xScale", 1.8}, {"yScale", 1.8}}, grow);
}

// The type test matters because size() gives 1 for a string, number or boolean; here those count
// as 0.
std::size_t Globals::tablelength(const nlohmann::ordered_json& table) {
    return table.is_object() || table.is_array() ? table.size() : 0;
}

}  // namespace maros

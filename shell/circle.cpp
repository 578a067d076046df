/*
 * Runs an endless grow-and-fade pulse on a layout object by chaining transitions: each completed
 * one starts the next through pulse. The chain holds the object weakly, so it does not keep it
 * alive and ends once the object is gone.
 */
#include "shell/circle.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/tween/Transitions.h"

namespace maros::circle {

namespace {

constexpr double kSmallScale = 0.6;
constexpr double kPulseMs = 1000.0;

// The owner is carried as a raw pointer into each later pulse, so the scope must outlive the
// chain.
void pulse(Transitions& transitions, const std::weak_ptr<DisplayObject>& target,
           const OwnerScope* owner) {
    std::shared_ptr<DisplayObject> object = target.lock();
    if (!object || object->isRemoved()) {
        return;
    }
    // The last transition left scale 1 and alpha 0. Without this reset the next pulse would run
    // from those values to the same values and show nothing.
    object->xScale = kSmallScale;
    object->yScale = kSmallScale;
    object->alpha = 1.0;
    TweenOptions options;
    options.time = kPulseMs;
    options.tag = kPulseTag;
    options.owner = owner;
    options.onComplete = [&transitions, target, owner] { pulse(transitions, target, owner); };
    transitions.to(target, {{"xScale", 1.0}, {"yScale", 1.0}, {"alpha", 0.0}}, std::move(options));
}

}  // namespace

DisplayObject& create(Engine& engine, DisplayObject& object, TiledLayout& layout,
                      const OwnerScope* owner) {
    object.xScale = kSmallScale;
    object.yScale = kSmallScale;
    pulse(engine.transitions(), object.shared(), owner);
    return object;
}

TiledLayout::Extension extension(Engine& engine, const OwnerScope* owner) {
    return [&engine, owner](DisplayObject& object, TiledLayout& layout) {
        create(engine, object, layout, owner);
    };
}

}  // namespace maros::circle

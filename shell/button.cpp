/*
 * Turns a layout object into a button by adding a text label just above it and installing a touch
 * listener. The label and the action are fields on the object, while the press state is shared
 * between successive calls of the listener. A press shrinks object and label together; its end
 * restores the size, gives up the focus and then runs whatever action is set at that moment, so
 * setAction may be called after create.
 */
#include "shell/button.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/display/TouchRouter.h"
#include "shell/text.h"

namespace maros::button {

namespace {

constexpr double kPressedScale = 0.95;

struct PressState {
    bool held = false;
    bool pressedAtTallSize = false;
};

// The label is a separate display object, so it has to be scaled along with the button. A label
// that no longer exists is skipped.
void setScale(DisplayObject& object, const Handle<Text>& label, double scale) {
    object.xScale = scale;
    object.yScale = scale;
    if (Text* text = label.get()) {
        text->xScale = scale;
        text->yScale = scale;
    }
}

}  // namespace

DisplayObject& create(Engine& engine, DisplayObject& object, TiledLayout& layout, double scaling) {
    TextOptions options;
    options.text = text::propertyText(object, "text").value_or(kNoText);
    options.font = std::string(Text::systemFont);
    options.fontSize = 36.0;
    options.width = object.width();
    options.align = TextAlign::Center;
    const Handle<Group>* layerField = object.fieldAs<Handle<Group>>("group");
    // The label goes into the group named by the object's "group" field while that group is alive,
    // else into the object's own parent.
    Group* layer =
        layerField != nullptr && layerField->alive() ? layerField->get() : object.parent();
    Handle<Text> label = engine.newText(layer, options);
    label->x = object.x;
    label->y = object.y;
    if (layer != nullptr) {
        // One place after the button in the layer, so the label is drawn over it and not over
        // everything else in the group.
        layer->insertAt(layer->indexOf(&object) + 1, label.lock());
    }
    object.setField("myText", label);

    // Held by pointer because the listener must change it from one event to the next; each create
    // makes its own, so buttons do not affect each other.
    auto state = std::make_shared<PressState>();
    TouchRouter& router = engine.touch();
    object.setTouchListener([state, label, scaling, &router](const TouchEvent& event) {
        DisplayObject& self = *event.target;
        switch (event.phase) {
            case TouchPhase::Began:
                router.setFocus(&self, event.id);
                if (self.xScale == 1.0) {
                    setScale(self, label, kPressedScale);
                } else {
                    // With scaling 0.85 a button resting at 0.85 shrinks to 0.95 x 0.85 = 0.8075.
                    // The flag remembers this, since the shrunken scale no longer tells the
                    // resting size.
                    setScale(self, label, kPressedScale * scaling);
                    state->pressedAtTallSize = true;
                }
                state->held = true;
                break;
            case TouchPhase::Moved:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                // An end without a press that began here changes nothing and runs no action, but
                // still counts as handled.
                if (!state->held) {
                    break;
                }
                setScale(self, label, state->pressedAtTallSize ? scaling : 1.0);
                state->pressedAtTallSize = false;
                router.setFocus(nullptr, event.id);
                // All press state is reset before the action runs, because the action may remove
                // the button; self is not used after it.
                state->held = false;
                // A copy: the action may replace its own field or remove the button.
                const auto* action = self.fieldAs<std::function<void()>>("action");
                if (action != nullptr && *action) {
                    std::function<void()> run = *action;
                    run();
                }
                break;
            }
        }
        return true;
    });
    return object;
}

TiledLayout::Extension extension(Engine& engine, double scaling) {
    return [&engine, scaling](DisplayObject& object, TiledLayout& layout) {
        create(engine, object, layout, scaling);
    };
}

// Taking a std::function<void()> converts a lambda before it is stored, so the field has the very
// type the listener asks for.
void setAction(DisplayObject& object, std::function<void()> action) {
    object.setField("action", std::move(action));
}

void setAction(const TiledLayout& layout, std::string_view name, std::function<void()> action) {
    if (DisplayObject* object = layout.findObject(name)) {
        setAction(*object, std::move(action));
    }
}

}  // namespace maros::button

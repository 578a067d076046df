#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/display/Color.h"
#include "engine/display/Geometry.h"
#include "engine/display/PropertyValue.h"
#include "engine/display/TouchEvent.h"
#include "engine/tween/Tweenable.h"

namespace maros {

class Group;

enum class DisplayKind { Group, Image, Rect, Text, Mesh };

// A node of the display tree. Coordinates are content units in the parent's space, y downward.
// An object's (x, y) is the position of its anchor point; scale and rotation turn around it.
// The own box of an image, rectangle or text spans [-anchorX * width, (1 - anchorX) * width]
// horizontally (likewise vertically); groups and meshes place their content in local
// coordinates as they are (a group can anchor on its children, see Group).
//
// Ownership: a parent holds its children through shared_ptr; everything else holds Handle<T>.
// Objects are made through Engine::newGroup/newImage/... so that each one is in the tree from
// the start (an object made without a parent goes on the overlay above every scene).
class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
  public:
    // Returns true when the listener took the event (routing stops there).
    using TouchListener = std::function<bool(const TouchEvent&)>;

    explicit DisplayObject(DisplayKind kind);
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    DisplayKind kind() const { return kind_; }
    // "group", "image", "rect", "text" or "mesh".
    const char* kindName() const;

    double x = 0.0;
    double y = 0.0;
    double xScale = 1.0;
    double yScale = 1.0;
    double rotation = 0.0;  // degrees, clockwise
    double alpha = 1.0;     // 0..1; multiplies down the tree
    double anchorX = 0.5;   // 0..1 over the own box
    double anchorY = 0.5;
    bool visible = true;
    // An object at alpha 0 (or inside an invisible group) takes touches only when this is set.
    bool isHitTestable = false;
    std::string name;
    // The layout object type ("button", "circle", "rect"); empty for objects made in code.
    std::string type;
    // Rectangles and texts are drawn in this colour; images and meshes are tinted by it.
    Color fill;

    void setFillColor(double r, double g, double b, double a = 1.0);

    // Custom properties copied from a layout (typed values).
    PropertyMap properties;
    const PropertyValue* property(std::string_view key) const;

    // Fields that code attaches to an object (a layout button's action, its label, the group a
    // layout object lives in). Keyed by name; any copyable value.
    void setField(std::string_view key, std::any value);
    const std::any* field(std::string_view key) const;
    template <class T>
    const T* fieldAs(std::string_view key) const {
        const std::any* value = field(key);
        return value ? std::any_cast<T>(value) : nullptr;
    }

    Group* parent() const { return parent_; }
    // True once the object (or an ancestor) has been removed from the tree.
    bool isRemoved() const { return removed_; }
    // Takes the object out of its parent; it and its descendants are dead for every handle.
    void removeSelf();
    void toFront();
    void toBack();

    // Size of the own box in local units (before scale); groups give their children's extent.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // The own box in local coordinates (anchor applied); empty when there is nothing to draw.
    virtual Bounds localBounds() const;

    // Parent space <- local space: translate(x, y) * rotate * scale (plus a group's child
    // anchoring offset, which applies to its children only).
    Affine localTransform() const;
    // Content space <- local space, through every ancestor.
    Affine contentTransform() const;
    Point localToContent(double lx, double ly) const;
    Point contentToLocal(double cx, double cy) const;
    // Axis-aligned box around the object as drawn, in content coordinates.
    Bounds contentBounds() const;

    void setTouchListener(TouchListener listener) { touchListener_ = std::move(listener); }
    bool hasTouchListener() const { return static_cast<bool>(touchListener_); }
    // Calls the listener (target set to this object); false when there is none.
    bool dispatchTouch(const TouchEvent& event);
    // Whether the content point lies on the own box as drawn (groups: on a child).
    virtual bool hitTest(double cx, double cy) const;

    // Tweenable: "x", "y", "xScale", "yScale", "rotation", "alpha", "anchorX", "anchorY",
    // "width", "height" (rectangles and images resize), "r", "g", "b" (fill channels).
    bool getTweenValue(std::string_view name, double& value) const override;
    void setTweenValue(std::string_view name, double value) override;

    std::shared_ptr<DisplayObject> shared() { return shared_from_this(); }

  protected:
    virtual void setWidth(double) {}
    virtual void setHeight(double) {}

  private:
    friend class Group;
    void markRemoved();

    DisplayKind kind_;
    Group* parent_ = nullptr;
    bool removed_ = false;
    TouchListener touchListener_;
    std::unordered_map<std::string, std::any> fields_;
};

}  // namespace maros

/*
 * Implements what all nodes of the display tree share: removal, attached fields, coordinate
 * mapping, touch handling and tweening by property name. Positions are never cached:
 * contentTransform walks up the parents on every call, and contentBounds, hitTest and the point
 * conversions build on it, so a changed x or rotation counts at once. Changes to the child order
 * go through the parent group, while markRemoved carries the removed state down to the
 * descendants.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "engine/display/Group.h"

namespace maros {

DisplayObject::DisplayObject(DisplayKind kind) : kind_(kind) {}

DisplayObject::~DisplayObject() = default;

const char* DisplayObject::kindName() const {
    switch (kind_) {
        case DisplayKind::Group:
            return "group";
        case DisplayKind::Image:
            return "image";
        case DisplayKind::Rect:
            return "rect";
        case DisplayKind::Text:
            return "text";
        case DisplayKind::Mesh:
            return "mesh";
    }
    return "?";
}

void DisplayObject::setFillColor(double r, double g, double b, double a) {
    fill = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
            static_cast<float>(a)};
}

const PropertyValue* DisplayObject::property(std::string_view key) const {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : &it->second;
}

// Replaces any value already under the key. fieldAs finds it only under the exact stored type: a
// value set as int gives nullptr when read as double.
void DisplayObject::setField(std::string_view key, std::any value) {
    fields_[std::string(key)] = std::move(value);
}

const std::any* DisplayObject::field(std::string_view key) const {
    auto it = fields_.find(std::string(key));
    return it == fields_.end() ? nullptr : &it->second;
}

void DisplayObject::removeSelf() {
    if (parent_ != nullptr) {
        parent_->remove(this);
    } else {
        // Without a parent there is no group to do the removal, so the object marks itself and its
        // descendants.
        markRemoved();
    }
}

void DisplayObject::toFront() {
    if (parent_ != nullptr) {
        parent_->moveChild(this, true);
    }
}

void DisplayObject::toBack() {
    if (parent_ != nullptr) {
        parent_->moveChild(this, false);
    }
}

void DisplayObject::markRemoved() {
    removed_ = true;
    // Dropping the listener also releases whatever it captured, and a removed object takes no more
    // touches.
    touchListener_ = nullptr;
    // The cast relies on kind_ being Group only for objects that really are a Group.
    if (kind_ == DisplayKind::Group) {
        for (const auto& child : static_cast<Group*>(this)->children()) {
            child->markRemoved();
        }
    }
}

// The anchor point is the local origin: a width of 100 with anchorX 0.5 spans -50 to 50, with
// anchorX 0 it spans 0 to 100.
Bounds DisplayObject::localBounds() const {
    const double w = width();
    const double h = height();
    Bounds box;
    box.add(-anchorX * w, -anchorY * h);
    box.add((1.0 - anchorX) * w, (1.0 - anchorY) * h);
    return box;
}

// Scales first, then rotates, then moves. At 90 degrees the local point (1, 0) lands at (0, 1)
// from the anchor, which is clockwise because y points down.
Affine DisplayObject::localTransform() const {
    const double radians = rotation * std::numbers::pi / 180.0;
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

Affine DisplayObject::contentTransform() const {
    Affine transform = localTransform();
    for (const Group* p = parent_; p != nullptr; p = p->parent()) {
        // Each ancestor multiplies from the left, so the innermost map applies first. The parent's
        // childOffset sits between the child's map and the parent's own, because it shifts the
        // children but not the group itself.
        transform = p->localTransform() * p->childOffset() * transform;
    }
    return transform;
}

Point DisplayObject::localToContent(double lx, double ly) const {
    return contentTransform().apply(lx, ly);
}

Point DisplayObject::contentToLocal(double cx, double cy) const {
    return contentTransform().inverse().apply(cx, cy);
}

Bounds DisplayObject::contentBounds() const {
    const Bounds local = localBounds();
    Bounds result;
    if (local.empty()) {
        return result;
    }
    const Affine t = contentTransform();
    // All four corners are needed, as rotation can make any of them the extreme: a 100 x 100 box
    // turned by 45 degrees gives bounds about 141 wide.
    const Point corners[] = {t.apply(local.xMin, local.yMin), t.apply(local.xMax, local.yMin),
                             t.apply(local.xMin, local.yMax), t.apply(local.xMax, local.yMax)};
    for (const Point& p : corners) {
        result.add(p.x, p.y);
    }
    return result;
}

bool DisplayObject::dispatchTouch(const TouchEvent& event) {
    if (!touchListener_) {
        return false;
    }
    // The caller's event stays unchanged; only the listener sees this object as the target.
    TouchEvent copy = event;
    copy.target = this;
    // The listener may replace or clear itself (or remove the object): call a copy.
    TouchListener listener = touchListener_;
    return listener(copy);
}

bool DisplayObject::hitTest(double cx, double cy) const {
    const Affine t = contentTransform();
    // inverse() gives the identity for a singular map, which would compare the content point with
    // the local box as if it were local. An object scaled to 0 is therefore never hit.
    if (!t.invertible()) {
        return false;
    }
    // Testing in local space keeps the check exact for rotated objects, where contentBounds would
    // also cover the empty corners. Points on the edge count as hits.
    const Point p = t.inverse().apply(cx, cy);
    const Bounds box = localBounds();
    return !box.empty() && p.x >= box.xMin && p.x <= box.xMax && p.y >= box.yMin && p.y <= box.yMax;
}

// An unknown name returns false and leaves value untouched. The names must match those in
// setTweenValue, so that a property that can be read can also be written.
bool DisplayObject::getTweenValue(std::string_view name, double& value) const {
    if (name == "x") {
        value = x;
    } else if (name == "y") {
        value = y;
    } else if (name == "xScale") {
        value = xScale;
    } else if (name == "yScale") {
        value = yScale;
    } else if (name == "rotation") {
        value = rotation;
    } else if (name == "alpha") {
        value = alpha;
    } else if (name == "anchorX") {
        value = anchorX;
    } else if (name == "anchorY") {
        value = anchorY;
    } else if (name == "width") {
        value = width();
    } else if (name == "height") {
        value = height();
    } else if (name == "r") {
        value = fill.r;
    } else if (name == "g") {
        value = fill.g;
    } else if (name == "b") {
        value = fill.b;
    } else {
        return false;
    }
    return true;
}

void DisplayObject::setTweenValue(std::string_view name, double value) {
    if (name == "x") {
        x = value;
    } else if (name == "y") {
        y = value;
    } else if (name == "xScale") {
        xScale = value;
    } else if (name == "yScale") {
        yScale = value;
    } else if (name == "rotation") {
        rotation = value;
    } else if (name == "alpha") {
        alpha = value;
    } else if (name == "anchorX") {
        anchorX = value;
    } else if (name == "anchorY") {
        anchorY = value;
    } else if (name == "width") {
        // Goes through the virtual setter, which does nothing unless the subclass can resize.
        // Unknown names are ignored here without a report.
        setWidth(value);
    } else if (name == "height") {
        setHeight(value);
    } else if (name == "r") {
        fill.r = static_cast<float>(value);
    } else if (name == "g") {
        fill.g = static_cast<float>(value);
    } else if (name == "b") {
        fill.b = static_cast<float>(value);
    }
}

}  // namespace maros

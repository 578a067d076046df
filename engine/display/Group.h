#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace maros {

// A display object that holds others, drawn in order (the last child in front).
// With anchorChildren set, the group's anchor applies to the box of its children: the point
// (anchorX, anchorY) of that box sits at the group's (x, y). Without it, children keep their
// coordinates relative to the group's origin and the anchor is ignored.
class Group : public DisplayObject {
  public:
    Group();
    ~Group() override;

    bool anchorChildren = false;
    // When set, the children are drawn and take touches only inside this box of the group's
    // local space (axis-aligned on screen: meant for groups that are not rotated).
    std::optional<Bounds> clip;

    // Moves the object here as the front-most child (taking it out of its old parent).
    // Returns the object; null when it is null, this group itself, or one of its ancestors.
    template <class T>
    std::shared_ptr<T> insert(const std::shared_ptr<T>& child) {
        return insertAt(numChildren(), child) ? child : nullptr;
    }
    // Inserts at an index 0..numChildren() (0 is the back); the index is clamped.
    bool insertAt(std::size_t index, const std::shared_ptr<DisplayObject>& child);

    // Takes a child out (it dies for every handle). False when it is not a child.
    bool remove(DisplayObject* child);
    // Takes every child out.
    void removeAll();

    std::size_t numChildren() const { return children_.size(); }
    DisplayObject* child(std::size_t index) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::size_t indexOf(const DisplayObject* child) const;

    // Depth-first search, front-most first: the first descendant with that name, or null.
    DisplayObject* findByName(std::string_view name) const;

    double width() const override;
    double height() const override;
    Bounds localBounds() const override;
    bool hitTest(double cx, double cy) const override;

    // Local space of the children <- the group's local space: the anchoring offset
    // (identity unless anchorChildren).
    Affine childOffset() const;
    // The children's extent in the group's child space.
    Bounds childrenBounds() const;

  private:
    friend class DisplayObject;
    void moveChild(DisplayObject* child, bool front);
    std::shared_ptr<DisplayObject> detach(DisplayObject* child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace maros

/*
 * Keeps the ordered child list and the raw parent pointers in step, and derives the group's extent
 * and hit area from its children. Taking a child out for good also marks it removed; moving it to
 * another parent does not. For geometry, childrenBounds() measures in child space, childOffset()
 * turns that box into the anchoring shift, and localBounds() applies the shift.
 */
#include "engine/display/Group.h"

#include <algorithm>

namespace maros {

Group::Group() : DisplayObject(DisplayKind::Group) {}

Group::~Group() {
    // Children can outlive the group through other shared pointers, so their raw back pointers
    // must not keep its address.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
}

bool Group::insertAt(std::size_t index, const std::shared_ptr<DisplayObject>& child) {
    if (!child || child.get() == this) {
        return false;
    }
    // Putting an ancestor inside its own descendant would close a loop, and walks up the parents
    // would never end.
    for (const Group* p = this; p != nullptr; p = p->parent()) {
        if (p == child.get()) {
            return false;
        }
    }
    std::shared_ptr<DisplayObject> keep = child;
    // detach() rather than remove(): the object is only moving, so it must not be marked removed.
    if (Group* old = child->parent_) {
        old->detach(child.get());
    }
    // Clamped after detaching, because the old parent may be this group: with A, B, C, insertAt(3,
    // A) leaves two children, 3 becomes 2, and the order ends as B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    child->parent_ = this;
    return true;
}

std::shared_ptr<DisplayObject> Group::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::shared_ptr<DisplayObject> kept = std::move(*it);
    children_.erase(it);
    kept->parent_ = nullptr;
    return kept;
}

bool Group::remove(DisplayObject* child) {
    std::shared_ptr<DisplayObject> kept = detach(child);
    if (!kept) {
        return false;
    }
    // The local owner keeps the child alive through this call even if the list held the last
    // reference.
    kept->markRemoved();
    return true;
}

void Group::removeAll() {
    std::vector<std::shared_ptr<DisplayObject>> old;
    // The list is emptied first, so the loop runs over a private copy that changes to the group
    // cannot disturb.
    old.swap(children_);
    for (const auto& child : old) {
        child->parent_ = nullptr;
        child->markRemoved();
    }
}

DisplayObject* Group::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t Group::indexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return i;
        }
    }
    // The child count stands for "not found".
    return children_.size();
}

void Group::moveChild(DisplayObject* child, bool front) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) {
        return;
    }
    // Rotating a range moves one child to its end and keeps the others in order; the last place is
    // the front.
    if (front) {
        std::rotate(it, it + 1, children_.end());
    } else {
        std::rotate(children_.begin(), it, it + 1);
    }
}

DisplayObject* Group::findByName(std::string_view wanted) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if ((*it)->name == wanted) {
            return it->get();
        }
        // A group's own name is tried before its descendants, and its whole subtree before the
        // next sibling behind it.
        if ((*it)->kind() == DisplayKind::Group) {
            if (DisplayObject* found = static_cast<const Group&>(**it).findByName(wanted)) {
                return found;
            }
        }
    }
    return nullptr;
}

Bounds Group::childrenBounds() const {
    Bounds result;
    for (const auto& child : children_) {
        const Bounds local = child->localBounds();
        if (local.empty()) {
            continue;
        }
        const Affine t = child->localTransform();
        // All four corners are needed, since a rotated child can have its extremes at any of them.
        // Hidden children count too.
        const Point corners[] = {t.apply(local.xMin, local.yMin), t.apply(local.xMax, local.yMin),
                                 t.apply(local.xMin, local.yMax), t.apply(local.xMax, local.yMax)};
        for (const Point& p : corners) {
            result.add(p.x, p.y);
        }
    }
    return result;
}

Affine Group::childOffset() const {
    if (!anchorChildren) {
        return {};
    }
    const Bounds box = childrenBounds();
    if (box.empty()) {
        return {};
    }
    Affine offset;
    // With a box from -10 to 30 and anchorX 0.5, tx is -(-10 + 0.5 * 40) = -10, which centres the
    // box at -20 to 20.
    offset.tx = -(box.xMin + anchorX * box.width());
    offset.ty = -(box.yMin + anchorY * box.height());
    return offset;
}

Bounds Group::localBounds() const {
    Bounds box = childrenBounds();
    if (box.empty()) {
        return box;
    }
    const Affine offset = childOffset();
    box.xMin += offset.tx;
    box.xMax += offset.tx;
    box.yMin += offset.ty;
    box.yMax += offset.ty;
    return box;
}

double Group::width() const {
    // The anchoring shift moves the box without resizing it, so it is left out here.
    return childrenBounds().width();
}

double Group::height() const {
    return childrenBounds().height();
}

bool Group::hitTest(double cx, double cy) const {
    for (const auto& child : children_) {
        if (child->visible && child->hitTest(cx, cy)) {
            return true;
        }
    }
    return false;
}

}  // namespace maros

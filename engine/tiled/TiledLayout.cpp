/*
 * Finds objects in a built layout by name or type. Both searches share one walk that runs
 * backwards through the layer groups and their direct children, and a visitor can stop it early.
 * Lookup by name stops at the first match, while extend() gathers all its matches before it runs
 * any callback.
 */
#include "engine/tiled/TiledLayout.h"

#include <memory>
#include <vector>

#include "engine/display/Group.h"

namespace maros {

TiledLayout::TiledLayout(Handle<Group> group, std::string sourceName)
    : group_(std::move(group)), sourceName_(std::move(sourceName)) {}

namespace {

// Visits the objects of every layer group, front-most layer and object first, until the
// visitor returns false.
template <class Visit>
void frontToBack(const Group& root, Visit&& visit) {
    const auto& layers = root.children();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // Children of the root that are not groups are skipped, which also makes the cast below
        // valid.
        if ((*layer)->kind() != DisplayKind::Group) {
            continue;
        }
        const auto& objects = static_cast<const Group&>(**layer).children();
        for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
            if (!visit(*object)) {
                return;
            }
        }
    }
}

}  // namespace

DisplayObject* TiledLayout::findObject(std::string_view name) const {
    Group* root = group_.get();
    if (root == nullptr) {
        return nullptr;
    }
    DisplayObject* found = nullptr;
    frontToBack(*root, [&](const std::shared_ptr<DisplayObject>& object) {
        if (object->name == name) {
            found = object.get();
            return false;
        }
        return true;
    });
    return found;
}

std::size_t TiledLayout::extend(std::string_view type, const Extension& extension) {
    // The lock keeps the root alive while the extensions run, even if one of them removes the
    // layout from the tree.
    std::shared_ptr<Group> root = group_.lock();
    if (!root || !extension) {
        return 0;
    }
    // Callbacks may add or remove children, which would invalidate iterators of a running walk.
    // The shared pointers also keep a removed object alive long enough to ask it isRemoved().
    std::vector<std::shared_ptr<DisplayObject>> matches;
    frontToBack(*root, [&](const std::shared_ptr<DisplayObject>& object) {
        if (object->type == type) {
            matches.push_back(object);
        }
        return true;
    });
    std::size_t extended = 0;
    for (const auto& object : matches) {
        if (!object->isRemoved()) {
            extension(*object, *this);
            ++extended;
        }
    }
    return extended;
}

}  // namespace maros

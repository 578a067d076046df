#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/display/Handle.h"

namespace maros {

class DisplayObject;
class Group;

// A built layout: one group holding one group per layer, the first layer at the back. Each
// layer group holds the layer's objects drawn back to front by their bottom edge, plus whatever
// a screen inserts there. The layout lives as long as its group is in the tree; every call on
// a layout whose group has died finds nothing and does nothing.
//
// Fields that the builder sets on each object: `name` and `type` (as members), the properties
// (layer first, then the object's own) in `properties`, and the field "group", a Handle<Group>
// to its layer group.
class TiledLayout {
  public:
    // Called with each object of one type and the layout it belongs to.
    using Extension = std::function<void(DisplayObject& object, TiledLayout& layout)>;

    TiledLayout() = default;
    TiledLayout(Handle<Group> group, std::string sourceName);

    const Handle<Group>& group() const { return group_; }
    // The layout's name or file, for messages.
    const std::string& sourceName() const { return sourceName_; }

    // The first object of that name, searching the layers front-most first and, in each layer,
    // the objects front-most first; null when there is none. Only the direct children of the
    // layer groups are searched.
    DisplayObject* findObject(std::string_view name) const;

    // Calls the extension on every object whose type is `type`, in the order findObject
    // searches. The objects are collected before the first call, so objects an extension adds
    // are not visited, and an object that an earlier call removed is skipped. Returns how
    // many objects were extended.
    std::size_t extend(std::string_view type, const Extension& extension);

  private:
    Handle<Group> group_;
    std::string sourceName_;
};

}  // namespace maros

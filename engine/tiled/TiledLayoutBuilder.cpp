/*
 * Turns a parsed TiledMap into live display objects. loadAndBuildLayout loads the map and hands it
 * to buildLayout, which checks the gids, preloads the pictures that layoutPictures lists, and only
 * then makes the groups and objects. An object's position comes from centreOf and its place within
 * the layer from a sort by bottom edge. The result is a TiledLayout around the root group.
 */
#include "engine/tiled/TiledLayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/TextureCache.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledMapLoader.h"

namespace maros {

static_assert(std::is_same_v<TiledValue, PropertyValue>,
              "layout properties are handed to display objects unchanged");

namespace {

// The centre of an object's rectangle in layout units.
Point centreOf(const TiledObject& obj) {
    // Half extents run from the file's anchor corner to the centre, before rotation. A picture is
    // anchored at its bottom left and y grows downward, hence the negative half height. An 80 x 40
    // picture at (100, 300) has its centre at (140, 280); rotated by 90 degrees, at (120, 340).
    const double halfW = obj.width / 2.0;
    const double halfH = obj.isPicture() ? -obj.height / 2.0 : obj.height / 2.0;
    const double radians = obj.rotation * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {obj.x + halfW * c - halfH * s, obj.y + halfW * s + halfH * c};
}

void applyProperties(DisplayObject& object, const TiledProperties& layer,
                     const TiledProperties& own) {
    for (const TiledProperties* source : {&layer, &own}) {
        for (const TiledProperty& p : source->entries()) {
            object.properties[p.name] = p.value;
        }
    }
    // Read after both lists are merged, so an object's value wins: layer "alpha" 0.5 with object
    // "alpha" 1 sets 1. A value that tiledNumber refuses stays in `properties` but leaves the
    // display value alone.
    for (const char* key : {"alpha", "xScale", "yScale", "rotation"}) {
        const PropertyValue* value = object.property(key);
        double number = 0.0;
        if (value != nullptr && tiledNumber(*value, number)) {
            object.setTweenValue(key, number);
        }
    }
}

}  // namespace

Result<TiledLayout> buildLayout(Engine& engine, const TiledMap& map, std::string_view sourceName,
                                Group* parent) {
    // Checked before anything is made, so a failure leaves no half-built group behind. The picture
    // branch below also depends on it when it dereferences tileFor's result.
    if (std::optional<std::string> problem = checkTiledMap(map, sourceName)) {
        logError("layout: ", *problem);
        return Result<TiledLayout>::failure(std::move(*problem));
    }
    // Every picture the layout shows, decoded at once before the objects are made.
    engine.textures().preload(layoutPictures(map));

    Handle<Group> root = engine.newGroup(parent);
    for (const TiledLayer& layer : map.layers) {
        Handle<Group> layerGroup = engine.newGroup(root.get());
        layerGroup->name = layer.name;
        layerGroup->visible = layer.visible;
        layerGroup->alpha = layer.opacity;

        struct Placed {
            const TiledObject* object;
            Point centre;
            double bottom;
        };
        std::vector<Placed> order;
        order.reserve(layer.objects.size());
        for (const TiledObject& obj : layer.objects) {
            Point centre = centreOf(obj);
            // The half height is added unrotated, so rotation counts only through the centre. With
            // y 300 and height 40, a picture's bottom is 300 and a rectangle's 340: the rectangle
            // is drawn in front.
            order.push_back({&obj, centre, centre.y + obj.height / 2.0});
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const Placed& a, const Placed& b) { return a.bottom < b.bottom; });

        for (const Placed& placed : order) {
            const TiledObject& obj = *placed.object;
            DisplayObject* made = nullptr;
            if (obj.isPicture()) {
                const TiledTile& tile = *map.tileFor(obj.gid);
                made =
                    engine.newImageRect(layerGroup.get(), tile.image, obj.width, obj.height).get();
            } else {
                made = engine.newRect(layerGroup.get(), 0.0, 0.0, obj.width, obj.height).get();
            }
            made->x = placed.centre.x;
            made->y = placed.centre.y;
            made->rotation = obj.rotation;
            made->visible = obj.visible;
            made->name = obj.name;
            made->type = obj.type;
            made->setField("group", layerGroup);
            // Must follow the plain fields above, so that a "rotation" property replaces the
            // object's own rotation.
            applyProperties(*made, layer.properties, obj.properties);
        }
    }
    return TiledLayout(root, std::string(sourceName));
}

std::vector<std::string> layoutPictures(const TiledMap& map) {
    std::vector<std::string> pictures;
    for (const TiledLayer& layer : map.layers) {
        for (const TiledObject& obj : layer.objects) {
            // An uncovered gid gives null and is skipped, so an unchecked map can be passed too.
            const auto* tile = obj.isPicture() ? map.tileFor(obj.gid) : nullptr;
            if (tile != nullptr &&
                std::find(pictures.begin(), pictures.end(), tile->image) == pictures.end()) {
                pictures.push_back(tile->image);
            }
        }
    }
    return pictures;
}

Result<TiledLayout> loadAndBuildLayout(Engine& engine, std::string_view name, Group* parent) {
    TiledLoadResult loaded = loadLayout(engine.resourceDir(), name);
    if (!loaded.ok()) {
        return Result<TiledLayout>::failure(loaded.message);
    }
    return buildLayout(engine, *loaded.map, name, parent);
}

}  // namespace maros

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/tiled/TiledLayout.h"

namespace maros {

class Engine;
class Group;
struct TiledMap;

// Makes the display objects of a layout:
// - one group for the layout (at 0, 0, scale 1) and in it one group per layer, in layer order;
//   a layer's visibility and opacity become its group's;
// - per object, a picture (Image of the tile's path, stretched to the object's size) for a
//   picture object, else a rectangle of the object's size; anchored at its centre, so x and y
//   are the centre of the object's rectangle in layout units. A picture's file position is its
//   bottom-left corner, a rectangle's its top-left; a rotation turns about that corner, as in
//   the editor;
// - per object, `name`, `type`, the layer's properties and then the object's own (an object
//   property replaces a layer property of the same key), and the field "group". Properties
//   named "alpha", "xScale", "yScale" or "rotation" with a number also set that display value,
//   so "alpha" 0 makes an object start invisible;
// - in each layer the objects are drawn by their bottom edge (centre y + half height): a lower
//   edge is drawn in front; equal edges keep the file order.
// The layout group goes into `parent`, or onto the overlay when parent is null (a screen then
// inserts it into its view). Fails, building nothing, when a picture object's gid is covered by
// no tileset; the message names `sourceName`, the layer and the object. A picture file that is
// missing does not fail the build (the picture draws as nothing; the texture cache logs it).
Result<TiledLayout> buildLayout(Engine& engine, const TiledMap& map, std::string_view sourceName,
                                Group* parent = nullptr);

// The picture files (resource paths) of a layout's picture objects, in file order, once each.
// Only gids that a tileset covers (checkTiledMap) give one.
std::vector<std::string> layoutPictures(const TiledMap& map);

// Loads the layout `name` from the resource folder's layouts/ and builds it. A layout that
// cannot be loaded fails with the loader's message (already logged).
Result<TiledLayout> loadAndBuildLayout(Engine& engine, std::string_view name,
                                       Group* parent = nullptr);

}  // namespace maros

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tiled/TiledLoadResult.h"

namespace maros {

struct TiledMap;

// Reads Tiled JSON maps (the format the layout editor saves and exports): orthogonal maps whose
// layers are all object layers and whose tilesets are embedded image collections. Properties
// are read in both of the editor's forms (a list of {name, type, value}, or the older object of
// values with "propertytypes"); tiles in both forms (a list with "id", or an object keyed by
// id). A tile's size comes from "imagewidth"/"imageheight", else "width"/"height".
// Nothing here throws; every failure is logged at error level and returned.

// `fileName` only names the source in messages.
TiledLoadResult parseTiledMap(std::string_view jsonText, std::string_view fileName);

TiledLoadResult loadTiledMapFile(const std::filesystem::path& file);

// The layout `name` ("loginmenu", or "loginmenu.json") from resourceDir/layouts/. The name
// must be a plain file name: no folder part, not empty, not "." or "..".
TiledLoadResult loadLayout(const std::filesystem::path& resourceDir, std::string_view name);

// The rules a map made in memory must meet as well as a loaded one: every picture object's gid
// is covered by a tileset. The message names the source, the layer and the object.
std::optional<std::string> checkTiledMap(const TiledMap& map, std::string_view sourceName);

}  // namespace maros

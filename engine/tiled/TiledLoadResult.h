#pragma once

#include <optional>
#include <string>

#include "engine/tiled/TiledMap.h"

namespace maros {

enum class TiledLoadStatus {
    Ok,
    BadName,     // not a plain layout name
    NotFound,    // no such file, or it cannot be read
    NotJson,     // the bytes are not JSON
    BadFormat,   // JSON, but not a layout this app can show (message says what and where)
    UnknownGid,  // a picture object names a gid that no tileset covers
};

// A loaded layout, or why there is none. On failure `message` names the file and, where one is
// to blame, the layer and the object; `map` is empty.
struct TiledLoadResult {
    TiledLoadStatus status = TiledLoadStatus::Ok;
    std::string message;
    std::optional<TiledMap> map;

    bool ok() const { return status == TiledLoadStatus::Ok; }
    explicit operator bool() const { return ok(); }

    static TiledLoadResult failure(TiledLoadStatus status, std::string message) {
        return {status, std::move(message), std::nullopt};
    }
};

}  // namespace maros

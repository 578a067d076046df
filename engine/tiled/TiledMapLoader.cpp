/*
 * Reads a layout's JSON text into a TiledMap or explains why it cannot. Control runs from
 * loadLayout (name to path) through loadTiledMapFile (path to bytes) to parseTiledMap, which
 * parses the JSON and lets Reader walk it from the map down to tilesets, layers, objects and
 * properties. Reader's methods return plain values and share one `fault`, so a result counts only
 * if no fault is set once the walk ends. checkTiledMap then needs the whole map, because it
 * matches the objects' gids against the tilesets. Failures leave through failWith, which logs
 * them.
 */
#include "engine/tiled/TiledMapLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonParse.h"
#include "engine/tiled/TiledMap.h"

namespace maros {

namespace {

using Json = nlohmann::ordered_json;

// The first format fault met while reading; reading stops there.
struct ParseFault {
    // Becomes the middle part of the message in parseTiledMap, between the file name and `what`;
    // when empty it is left out together with its colon.
    std::string where;  // "layer "front", object 12 "btn_back"", or empty for the map itself
    std::string what;
};

// Walks the JSON tree with one method per kind of node. After a fault a method still returns
// something, a fallback or a partly filled struct, so callers must test failed() before they trust
// the result. Use one Reader per document, since nothing resets the fault.
class Reader {
  public:
    std::optional<ParseFault> fault;

    bool failed() const { return fault.has_value(); }

    void fail(std::string where, std::string what) {
        // Keeping the first fault lets callers report a broader one afterwards without hiding the
        // precise cause, and lets them read on for a few more keys before they stop.
        if (!fault) {
            fault = ParseFault{std::move(where), std::move(what)};
        }
    }

    // Optional keys take their default when absent; a key of the wrong kind is a fault.
    double number(const Json& obj, const char* key, double fallback, const std::string& where,
                  bool required = false) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) {
                fail(where, concat("\"", key, "\" is missing"));
            }
            return fallback;
        }
        // A JSON null ends up here and is a fault, whereas string() and properties() treat null as
        // an absent key.
        if (!it->is_number()) {
            fail(where, concat("\"", key, "\" is not a number"));
            return fallback;
        }
        double value = it->get<double>();
        if (!std::isfinite(value)) {
            fail(where, concat("\"", key, "\" is not a finite number"));
            return fallback;
        }
        return value;
    }

    int integer(const Json& obj, const char* key, int fallback, const std::string& where,
                bool required = false) {
        // Goes through double, so 12 and 12.0 are both accepted while 12.5 is not. If number() has
        // already recorded a fault, it returns the fallback, which passes the test below and
        // leaves that first fault in place.
        double value = number(obj, key, fallback, where, required);
        // The range must be tested before the cast: converting a double that does not fit into int
        // is undefined behaviour. 2147483647 passes, 2147483648 is a fault.
        if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            fail(where, concat("\"", key, "\" is not a whole number"));
            return fallback;
        }
        return static_cast<int>(value);
    }

    std::string string(const Json& obj, const char* key, const std::string& fallback,
                       const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            return fallback;
        }
        if (!it->is_string()) {
            fail(where, concat("\"", key, "\" is not a text"));
            return fallback;
        }
        return it->get<std::string>();
    }

    bool boolean(const Json& obj, const char* key, bool fallback, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return fallback;
        }
        if (!it->is_boolean()) {
            fail(where, concat("\"", key, "\" is not true or false"));
            return fallback;
        }
        return it->get<bool>();
    }

    // Converts one property value. A declared type decides the branch; with an empty type the JSON
    // kind does, so 3 becomes an integer, 3.0 a double and true a bool. A value that does not suit
    // its branch falls through to the single fail at the end: "true" in quotes is no "bool", and
    // 3.5 is no "int". A type name not listed here is a fault as well.
    std::optional<TiledValue> value(const Json& v, const std::string& type,
                                    const std::string& where) {
        if (type == "bool" || (type.empty() && v.is_boolean())) {
            if (v.is_boolean()) {
                return TiledValue(v.get<bool>());
            }
        } else if (type == "int" || type == "object" ||
                   (type.empty() && (v.is_number_integer() || v.is_number_unsigned()))) {
            // Any JSON number may enter, so a declared "int" written as 3.0 still gives the
            // integer 3. An "object" value is stored as a plain integer too.
            if (v.is_number()) {
                // The range check keeps the conversion defined: 2^63 and beyond do not fit.
                double d = v.get<double>();
                if (std::isfinite(d) && d == std::floor(d) && d >= -9223372036854775808.0 &&
                    d < 9223372036854775808.0) {
                    return TiledValue(static_cast<std::int64_t>(d));
                }
            }
        } else if (type == "float" || (type.empty() && v.is_number_float())) {
            // Accepts integers as well: a declared "float" of 3 is kept as the double 3.0, not as
            // an integer.
            if (v.is_number() && std::isfinite(v.get<double>())) {
                return TiledValue(v.get<double>());
            }
        } else if (type == "string" || type == "color" || type == "file" ||
                   (type.empty() && v.is_string())) {
            if (v.is_string()) {
                return TiledValue(v.get<std::string>());
            }
        }
        fail(where, type.empty() ? std::string("has a value of no supported kind")
                                 : concat("is not a valid value of type \"", type, "\""));
        return std::nullopt;
    }

    // Accepts two shapes: a list of entries with "name", "type" and "value", or an object of key
    // to value whose types sit beside it in "propertytypes". Absent or null gives an empty set.
    // `where` names the owner and is extended with the property's name for faults in a value.
    TiledProperties properties(const Json& obj, const std::string& where) {
        TiledProperties result;
        auto it = obj.find("properties");
        if (it == obj.end() || it->is_null()) {
            return result;
        }
        if (it->is_array()) {
            for (const Json& entry : *it) {
                // The contains tests must come before the lookups: `entry` is const, and
                // operator[] on a const JSON object requires the key to exist.
                if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                    !entry.contains("value")) {
                    fail(where, "a property lacks its \"name\" or \"value\"");
                    return result;
                }
                std::string name = entry["name"].get<std::string>();
                std::string type = string(entry, "type", "", where);
                auto v = value(entry["value"], type, concat(where, ", property \"", name, "\""));
                if (!v) {
                    return result;
                }
                result.set(name, std::move(*v));
            }
            return result;
        }
        if (it->is_object()) {
            const Json* types = nullptr;
            auto typesIt = obj.find("propertytypes");
            // The type table is optional here. Without it, or when a key's type is not a text, the
            // type stays empty and value() goes by the JSON kind.
            if (typesIt != obj.end() && typesIt->is_object()) {
                types = &*typesIt;
            }
            for (auto entry = it->begin(); entry != it->end(); ++entry) {
                std::string type;
                if (types != nullptr && types->contains(entry.key()) &&
                    (*types)[entry.key()].is_string()) {
                    type = (*types)[entry.key()].get<std::string>();
                }
                auto v =
                    value(entry.value(), type, concat(where, ", property \"", entry.key(), "\""));
                if (!v) {
                    return result;
                }
                result.set(entry.key(), std::move(*v));
            }
            return result;
        }
        fail(where, "\"properties\" is neither a list nor an object");
        return result;
    }

    // `keyId` is set when the tile comes from an object keyed by id, and then an "id" inside the
    // tile is not read. In a list there is no key, so "id" is required.
    std::optional<TiledTile> tile(const Json& t, std::optional<std::uint32_t> keyId,
                                  const std::string& where) {
        if (!t.is_object()) {
            fail(where, "a tile is not an object");
            return std::nullopt;
        }
        TiledTile tile;
        if (keyId) {
            tile.id = *keyId;
        } else {
            int id = integer(t, "id", -1, where, true);
            // Covers a missing, malformed or negative id. In the first two cases integer() has
            // already recorded the fault and returned -1, so the message below shows only for an
            // id that was written as a negative number.
            if (id < 0) {
                fail(where, "a tile has no valid \"id\"");
                return std::nullopt;
            }
            tile.id = static_cast<std::uint32_t>(id);
        }
        std::string tileWhere = concat(where, ", tile ", tile.id);
        tile.image = string(t, "image", "", tileWhere);
        if (tile.image.empty()) {
            fail(tileWhere, "\"image\" is missing");
        }
        // "imagewidth" wins over "width" when both are present; with neither, the size is 0 and
        // that is no fault.
        tile.width = integer(t, t.contains("imagewidth") ? "imagewidth" : "width", 0, tileWhere);
        tile.height =
            integer(t, t.contains("imageheight") ? "imageheight" : "height", 0, tileWhere);
        return tile;
    }

    // Reads an embedded image collection. Tilesets kept in an external file or cut from a single
    // image are refused by name, since each tile here must bring its own picture.
    TiledTileset tileset(const Json& ts) {
        TiledTileset set;
        std::string where = "a tileset";
        if (!ts.is_object()) {
            fail(where, "is not an object");
            return set;
        }
        set.name = string(ts, "name", "", where);
        where = concat("tileset \"", set.name, "\"");
        if (ts.contains("source")) {
            fail(where, "is an external tileset file; embed it in the layout");
            return set;
        }
        if (ts.contains("image")) {
            fail(where, "is a single-image tileset; layouts use image collections");
            return set;
        }
        int firstGid = integer(ts, "firstgid", 0, where, true);
        if (firstGid < 1 && !failed()) {
            fail(where, "\"firstgid\" is below 1");
        }
        // The lower bound keeps a negative number from wrapping to a huge unsigned gid in the
        // cast. It matters only once a fault is set, as a value below 1 has been refused above.
        set.firstGid = static_cast<std::uint32_t>(std::max(firstGid, 1));
        auto tiles = ts.find("tiles");
        if (tiles != ts.end() && tiles->is_array()) {
            for (const Json& t : *tiles) {
                if (auto parsed = tile(t, std::nullopt, where)) {
                    set.tiles.push_back(std::move(*parsed));
                }
                if (failed()) {
                    return set;
                }
            }
        } else if (tiles != ts.end() && tiles->is_object()) {
            // The older shape, an object whose keys are the tile ids: {"12": {"image": ...}} gives
            // a tile with id 12.
            for (auto t = tiles->begin(); t != tiles->end(); ++t) {
                char* end = nullptr;
                unsigned long id = std::strtoul(t.key().c_str(), &end, 10);
                // `end` must reach the terminator, so "12a" is refused. The empty key needs its
                // own test: strtoul reads nothing from it and leaves `end` on the terminator,
                // which would otherwise pass as id 0.
                if (t.key().empty() || *end != '\0' ||
                    id > std::numeric_limits<std::uint32_t>::max()) {
                    fail(where, concat("tile key \"", t.key(), "\" is not a tile id"));
                    return set;
                }
                if (auto parsed = tile(t.value(), static_cast<std::uint32_t>(id), where)) {
                    set.tiles.push_back(std::move(*parsed));
                }
                if (failed()) {
                    return set;
                }
            }
        } else if (tiles != ts.end()) {
            fail(where, "\"tiles\" is neither a list nor an object");
            return set;
        }
        // Without "tilecount" the number of tiles just read is used, so this must stay after the
        // tiles.
        int count = integer(ts, "tilecount", static_cast<int>(set.tiles.size()), where);
        set.tileCount = static_cast<std::uint32_t>(std::max(count, 0));
        return set;
    }

    TiledObject object(const Json& o, const std::string& layerWhere, std::size_t index) {
        TiledObject obj;
        // The position, counted from 1, identifies the object until its id and name are read;
        // later faults use those instead.
        std::string where = concat(layerWhere, ", object #", index + 1);
        if (!o.is_object()) {
            fail(where, "is not an object");
            return obj;
        }
        obj.id = integer(o, "id", 0, where);
        obj.name = string(o, "name", "", where);
        where = concat(layerWhere, ", object ", obj.id, " \"", obj.name, "\"");
        // Editors from 1.9 on save the type as "class".
        obj.type = string(o, o.contains("type") ? "type" : "class", "", where);
        obj.x = number(o, "x", 0.0, where, true);
        obj.y = number(o, "y", 0.0, where, true);
        obj.width = number(o, "width", 0.0, where);
        obj.height = number(o, "height", 0.0, where);
        obj.rotation = number(o, "rotation", 0.0, where);
        obj.visible = boolean(o, "visible", true, where);
        auto gid = o.find("gid");
        if (gid != o.end()) {
            // Read apart from integer() because a gid with flip bits can exceed the int range:
            // 2147483655 is accepted here but would be refused there. The price is that 12.0, a
            // float in JSON, is a fault.
            if (!gid->is_number_unsigned() && !gid->is_number_integer()) {
                fail(where, "\"gid\" is not a whole number");
            } else if (gid->is_number_integer() && gid->get<std::int64_t>() < 0) {
                fail(where, "\"gid\" is negative");
            } else if (gid->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
                fail(where, "\"gid\" does not fit 32 bits");
            } else {
                auto raw = static_cast<std::uint32_t>(gid->get<std::uint64_t>());
                // Splits the raw number into two parts that share no bits: gid is what tileset
                // lookups expect, flipBits keeps the rest. Combining both with | gives the file's
                // number back.
                obj.gid = raw & ~TiledObject::kFlipMask;
                obj.flipBits = raw & TiledObject::kFlipMask;
            }
        }
        obj.properties = properties(o, where);
        return obj;
    }

    TiledLayer layer(const Json& l, std::size_t index) {
        TiledLayer layer;
        std::string where = concat("layer #", index + 1);
        if (!l.is_object()) {
            fail(where, "is not an object");
            return layer;
        }
        layer.name = string(l, "name", "", where);
        where = concat("layer \"", layer.name, "\"");
        std::string type = string(l, "type", "", where);
        // A missing or null "type" reads as empty text and is refused here too, so a layer has to
        // declare itself an object layer.
        if (type != "objectgroup") {
            fail(where, concat("is of type \"", type, "\"; layouts hold object layers only"));
            return layer;
        }
        layer.visible = boolean(l, "visible", true, where);
        layer.opacity = number(l, "opacity", 1.0, where);
        layer.drawOrder = string(l, "draworder", "topdown", where);
        layer.properties = properties(l, where);
        auto objects = l.find("objects");
        // A layer without "objects" is valid and empty; a null there is a fault, as it is not a
        // list.
        if (objects == l.end()) {
            return layer;
        }
        if (!objects->is_array()) {
            fail(where, "\"objects\" is not a list");
            return layer;
        }
        // Stops after the first object that faults. That object is still appended in its partial
        // state, which does no harm because parseTiledMap discards the map when a fault is set.
        for (std::size_t i = 0; i < objects->size() && !failed(); ++i) {
            layer.objects.push_back(object((*objects)[i], where, i));
        }
        return layer;
    }

    // Reads the top level. Size keys are required, so TiledMap's default canvas is never assumed
    // for a file. "tilesets" may be absent, which suits a layout of plain rectangles, but "layers"
    // may not.
    TiledMap map(const Json& root) {
        TiledMap map;
        const std::string where;
        if (!root.is_object()) {
            fail(where, "the top level is not an object");
            return map;
        }
        auto version = root.find("version");
        if (version != root.end() && version->is_string()) {
            map.version = version->get<std::string>();
        } else if (version != root.end() && version->is_number()) {
            // A numeric version is turned into text as a stream prints a double: 1.1 becomes "1.1"
            // and 2.0 becomes "2". A version that is absent or of another kind keeps TiledMap's
            // default.
            std::ostringstream text;
            text << version->get<double>();
            map.version = text.str();
        }
        map.orientation = string(root, "orientation", "orthogonal", where);
        if (map.orientation != "orthogonal") {
            fail(where, concat("orientation \"", map.orientation, "\" is not \"orthogonal\""));
        }
        map.renderOrder = string(root, "renderorder", "right-down", where);
        map.width = integer(root, "width", 0, where, true);
        map.height = integer(root, "height", 0, where, true);
        map.tileWidth = integer(root, "tilewidth", 0, where, true);
        map.tileHeight = integer(root, "tileheight", 0, where, true);
        map.properties = properties(root, "the map");
        // One test covers all the keys read so far, since they fall back and carry on after a
        // fault.
        if (failed()) {
            return map;
        }
        auto tilesets = root.find("tilesets");
        if (tilesets != root.end()) {
            if (!tilesets->is_array()) {
                fail(where, "\"tilesets\" is not a list");
                return map;
            }
            for (const Json& ts : *tilesets) {
                map.tilesets.push_back(tileset(ts));
                if (failed()) {
                    return map;
                }
            }
        }
        auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array()) {
            fail(where, "\"layers\" is missing or not a list");
            return map;
        }
        for (std::size_t i = 0; i < layers->size() && !failed(); ++i) {
            map.layers.push_back(layer((*layers)[i], i));
        }
        return map;
    }
};

TiledLoadResult failWith(TiledLoadStatus status, std::string message) {
    // Logged before the message is moved into the result. Callers further up can pass the message
    // on without logging it again.
    logError("layout: ", message);
    return TiledLoadResult::failure(status, std::move(message));
}

}  // namespace

// Returns the first picture object, in file order, whose gid has no tile, as a ready message such
// as: title.json: layer "front", object 12 "btn_back": gid 99 is covered by no tileset. It does
// not log, so each caller does that itself; buildLayout calls it again because its map may have
// been made in memory.
std::optional<std::string> checkTiledMap(const TiledMap& map, std::string_view sourceName) {
    for (const TiledLayer& layer : map.layers) {
        for (const TiledObject& obj : layer.objects) {
            if (obj.isPicture() && map.tileFor(obj.gid) == nullptr) {
                return concat(sourceName, ": layer \"", layer.name, "\", object ", obj.id, " \"",
                              obj.name, "\": gid ", obj.gid, " is covered by no tileset");
            }
        }
    }
    return std::nullopt;
}

TiledLoadResult parseTiledMap(std::string_view jsonText, std::string_view fileName) {
    Result<Json> root = parseOrderedJson(jsonText, fileName);
    if (!root) {
        return failWith(TiledLoadStatus::NotJson, root.error());
    }
    // Declared outside the try block so that the fault can still be read after the walk.
    Reader reader;
    TiledMap map;
    try {
        map = reader.map(*root);
    } catch (const std::exception& error) {
        // The reader checks every kind before it reads a value; this is the net under it.
        return failWith(TiledLoadStatus::BadFormat, concat(fileName, ": ", error.what()));
    }
    // Must be tested before the gid check. A walk that stopped early may lack tilesets or layers,
    // and its gids would then be blamed for a fault that lies elsewhere.
    if (reader.fault) {
        const ParseFault& fault = *reader.fault;
        return failWith(TiledLoadStatus::BadFormat,
                        fault.where.empty()
                            ? concat(fileName, ": ", fault.what)
                            : concat(fileName, ": ", fault.where, ": ", fault.what));
    }
    if (auto problem = checkTiledMap(map, fileName)) {
        return failWith(TiledLoadStatus::UnknownGid, std::move(*problem));
    }
    return {TiledLoadStatus::Ok, {}, std::move(map)};
}

TiledLoadResult loadTiledMapFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return failWith(TiledLoadStatus::NotFound, concat(file.string(), ": cannot be opened"));
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return failWith(TiledLoadStatus::NotFound, concat(file.string(), ": cannot be read"));
    }
    return parseTiledMap(bytes.str(), file.string());
}

// Builds the path of a layout in the "layouts" folder; the suffix is optional, so "title" and
// "title.json" open the same file. The comparison is case-sensitive: "title.JSON" becomes
// "title.JSON.json".
TiledLoadResult loadLayout(const std::filesystem::path& resourceDir, std::string_view name) {
    std::string file(name);
    // The length test comes first because `size() - 5` would wrap for a shorter name, and compare
    // throws when the position lies beyond the end.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) {
        file += ".json";
    }
    // Tests the name as given, not `file`, which is never empty once the suffix is added. The
    // explicit length 3 makes the NUL one of the refused characters; without it the view would end
    // at the NUL and hold just the two slashes. Dots inside a name are fine: "a..b" passes.
    bool plain = !name.empty() && name != "." && name != ".." &&
                 name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) {
        return failWith(TiledLoadStatus::BadName,
                        concat("\"", name, "\" is not a plain layout name"));
    }
    return loadTiledMapFile(resourceDir / "layouts" / file);
}

}  // namespace maros

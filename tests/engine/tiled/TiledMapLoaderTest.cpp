/*
 * Checks the Tiled map loader from three sides: files in the fixture folder, JSON text built in
 * the test, and a map filled in by hand. Good input is read back through the map's layers,
 * objects, properties and tileFor; bad input has to give a matching status and, where the text is
 * parsed in the test, no map and a message that is also logged as an error. mapWith supplies a
 * small valid map so that a case states just the object it is about, and LogCapture takes over the
 * log sink while failures are provoked.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledMapLoader.h"

namespace maros {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(MAROS_FIXTURE_DIR) / "layouts";

// A one-layer map around the given object and layer-property JSON texts.
std::string mapWith(const std::string& objects, const std::string& layerExtra = "") {
    // The tileset covers gids 1 and 2, and its two tiles state their size under different keys,
    // width/height and imagewidth/imageheight, so both spellings get read. The grid of 12 by 16
    // tiles at 128 makes 1536 by 2048, the canvas size expected of the fixtures.
    return R"({"version":"1.1","orientation":"orthogonal","renderorder":"right-down",
      "width":12,"height":16,"tilewidth":128,"tileheight":128,"properties":[],
      "tilesets":[{"name":"set","firstgid":1,"tilecount":2,"tiles":[
        {"id":0,"image":"GFX/a.png","width":10,"height":20},
        {"id":1,"image":"GFX/b.png","imagewidth":30,"imageheight":40}]}],
      "layers":[{"type":"objectgroup","name":"front","visible":true,"opacity":1,
        "draworder":"topdown")" +
           layerExtra + R"(,"objects":[)" + objects + "]}]}";
}

// Collects what the loader logs, so a failure can be shown to be reported.
class LogCapture {
  public:
    LogCapture() {
        // The lambda holds this, so the object must stay where it was built and must not be
        // copied. Nothing is passed on to the earlier sink: errors are kept, other levels are
        // dropped.
        previous_ = setLogSink([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) {
                errors.push_back(message);
            }
        });
    }
    // Without this the logger would go on calling a lambda whose object is gone. Captures that
    // nest must end in reverse order of creation, as scopes do.
    ~LogCapture() { setLogSink(previous_); }
    std::vector<std::string> errors;

  private:
    LogSink previous_;
};

TEST(TiledMapLoader, EveryFixtureLoadsAsAPortraitCanvas) {
    // The iterator does not descend into subfolders, so the broken files under bad stay out of
    // this check.
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        TiledLoadResult result = loadTiledMapFile(entry.path());
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(result.map->version, "1.1");
        EXPECT_EQ(result.map->canvasWidth(), 1536);
        EXPECT_EQ(result.map->canvasHeight(), 2048);
        EXPECT_FALSE(result.map->layers.empty());
    }
}

TEST(TiledMapLoader, KeepsLayersObjectsAndCoordinatesAsTheFileHasThem) {
    TiledLoadResult result = loadTiledMapFile(kFixtures / "name_in_two_layers.json");
    ASSERT_TRUE(result.ok()) << result.message;
    const TiledMap& map = *result.map;
    // Asserted and not just expected, because the indexing below is undefined on a shorter vector.
    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.layers[0].name, "back");
    EXPECT_EQ(map.layers[1].name, "front");
    ASSERT_EQ(map.layers[1].objects.size(), 3u);
    const TiledObject& first = map.layers[1].objects[0];
    EXPECT_EQ(first.id, 2);
    EXPECT_EQ(first.name, "marker");
    EXPECT_EQ(first.type, "rect");
    EXPECT_EQ(first.x, 300);
    EXPECT_EQ(first.y, 900);
    EXPECT_EQ(first.width, 50);
    EXPECT_FALSE(first.isPicture());
    EXPECT_EQ(map.layers[1].objects[2].id, 4);
}

TEST(TiledMapLoader, ResolvesPictureGidsAndMasksFlipBits) {
    // 0x80000002: gid 2 flipped horizontally.
    TiledLoadResult result =
        parseTiledMap(mapWith(R"({"id":1,"name":"p","type":"","gid":2147483650,"x":0,"y":100,
                    "width":30,"height":40})"),
                      "flip.json");
    ASSERT_TRUE(result.ok()) << result.message;
    const TiledObject& obj = result.map->layers[0].objects[0];
    EXPECT_EQ(obj.gid, 2u);
    EXPECT_EQ(obj.flipBits, 0x80000000u);
    // Gid minus firstgid is the tile's id within its set: 2 - 1 = 1, the second tile.
    const TiledTile* tile = result.map->tileFor(obj.gid);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->image, "GFX/b.png");
    EXPECT_EQ(tile->width, 30);
    EXPECT_EQ(tile->height, 40);
    EXPECT_EQ(result.map->tileFor(1)->width, 10);  // from "width"/"height"
    // The set ends at gid 2, so 3 has no tile; 0 is Tiled's value for no tile at all.
    EXPECT_EQ(result.map->tileFor(3), nullptr);
    EXPECT_EQ(result.map->tileFor(0), nullptr);
}

TEST(TiledMapLoader, ReadsBothPropertyFormsAsTypedValues) {
    // The declared type decides the stored alternative: whole is written as 2 but declared float,
    // so it must arrive as the double 2.0, while alpha becomes a 64-bit integer. A color stays
    // text.
    const std::string listForm = mapWith(R"({"id":1,"name":"o","type":"button","x":0,"y":0,
        "properties":[{"name":"text","type":"string","value":" "},
                      {"name":"alpha","type":"int","value":0},
                      {"name":"scale","type":"float","value":1.5},
                      {"name":"flag","type":"bool","value":true},
                      {"name":"tint","type":"color","value":"#ff00ff00"},
                      {"name":"whole","type":"float","value":2}]})");
    // The same six properties, with values and types in two parallel objects joined by key.
    // Running the same checks on both texts shows that callers need not know which form the map
    // used.
    const std::string objectForm = mapWith(R"({"id":1,"name":"o","type":"button","x":0,"y":0,
        "properties":{"text":" ","alpha":0,"scale":1.5,"flag":true,"tint":"#ff00ff00","whole":2},
        "propertytypes":{"text":"string","alpha":"int","scale":"float","flag":"bool",
                         "tint":"color","whole":"float"}})");
    for (const std::string& text : {listForm, objectForm}) {
        TiledLoadResult result = parseTiledMap(text, "props.json");
        ASSERT_TRUE(result.ok()) << result.message;
        const TiledProperties& props = result.map->layers[0].objects[0].properties;
        ASSERT_EQ(props.size(), 6u);
        EXPECT_EQ(*props.find("text"), TiledValue(std::string(" ")));
        EXPECT_EQ(*props.find("alpha"), TiledValue(std::int64_t{0}));
        EXPECT_EQ(*props.find("scale"), TiledValue(1.5));
        EXPECT_EQ(*props.find("flag"), TiledValue(true));
        EXPECT_EQ(*props.find("tint"), TiledValue(std::string("#ff00ff00")));
        EXPECT_EQ(*props.find("whole"), TiledValue(2.0));
        EXPECT_EQ(props.find("absent"), nullptr);
    }
    // Without a declared type the JSON kind decides.
    TiledLoadResult untyped = parseTiledMap(
        mapWith(R"({"id":1,"name":"o","x":0,"y":0,"properties":{"n":3,"f":0.5,"s":"x"}})"),
        "untyped.json");
    ASSERT_TRUE(untyped.ok()) << untyped.message;
    const TiledProperties& props = untyped.map->layers[0].objects[0].properties;
    // With no type given, 3 becomes an integer and 0.5 a double.
    EXPECT_EQ(*props.find("n"), TiledValue(std::int64_t{3}));
    EXPECT_EQ(*props.find("f"), TiledValue(0.5));
    EXPECT_EQ(*props.find("s"), TiledValue(std::string("x")));
}

TEST(TiledMapLoader, ReadsTilesKeyedById) {
    // Here tiles are keyed by id, and version is a number that has to come out as the string 1.1.
    // With firstgid 5, ids 0 and 3 are gids 5 and 8. Gid 8 lies beyond 5 + tilecount 2, so the
    // count must not be taken as the bound of the ids.
    const std::string text = R"({"version":1.1,"orientation":"orthogonal","width":12,"height":16,
      "tilewidth":128,"tileheight":128,
      "tilesets":[{"name":"old","firstgid":5,"tilecount":2,
        "tiles":{"0":{"image":"GFX/x.png","imagewidth":7,"imageheight":8},
                 "3":{"image":"GFX/y.png"}}}],
      "layers":[{"type":"objectgroup","name":"l","objects":[
        {"id":1,"name":"a","gid":8,"x":0,"y":0,"width":1,"height":1}]}]})";
    TiledLoadResult result = parseTiledMap(text, "old.json");
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.map->version, "1.1");
    EXPECT_EQ(result.map->tileFor(5)->image, "GFX/x.png");
    EXPECT_EQ(result.map->tileFor(8)->image, "GFX/y.png");
    EXPECT_EQ(result.map->tileFor(6), nullptr);  // a gap in the ids
}

struct BadCase {
    const char* label;
    std::string text;
    TiledLoadStatus status;
    std::vector<std::string> named;  // each must appear in the message
};

TEST(TiledMapLoader, RejectsBadInputWithAMessageNamingFileAndObject) {
    // The statuses tell how far the input got. Text that cannot be parsed, a number past the range
    // of a double and extreme nesting are NotJson. 1e300 does fit a double, so it parses and fails
    // only when an int property is wanted, which is BadFormat. Gid 9 is well formed, but the
    // helper's set ends at 2, hence UnknownGid.
    const std::vector<BadCase> cases = {
        {"truncated", R"({"layers":[)", TiledLoadStatus::NotJson, {"case.json", "not JSON"}},
        {"number beyond a double",
         mapWith(R"({"id":2,"name":"spin","x":0,"y":0,"rotation":1e400})"),
         TiledLoadStatus::NotJson,
         {"case.json", "number overflow"}},
        {"nested far too deep",
         mapWith(R"({"id":2,"name":"deep","x":0,"y":0,"properties":)" + std::string(100000, '[') +
                 std::string(100000, ']') + "}"),
         TiledLoadStatus::NotJson,
         {"case.json", "nested deeper"}},
        {"whole number beyond 64 bits",
         mapWith(R"({"id":6,"name":"huge","x":0,"y":0,
                     "properties":[{"name":"alpha","type":"int","value":1e300}]})"),
         TiledLoadStatus::BadFormat,
         {"case.json", "\"huge\"", "alpha"}},
        {"not an object", "[1,2]", TiledLoadStatus::BadFormat, {"case.json"}},
        {"uncovered gid",
         mapWith(R"({"id":7,"name":"ghost","gid":9,"x":0,"y":0,"width":1,"height":1})"),
         TiledLoadStatus::UnknownGid,
         {"case.json", "front", "7", "ghost", "gid 9"}},
        {"negative gid",
         mapWith(R"({"id":3,"name":"neg","gid":-1,"x":0,"y":0})"),
         TiledLoadStatus::BadFormat,
         {"case.json", "neg", "gid"}},
        {"text for a number",
         mapWith(R"({"id":4,"name":"odd","x":"left","y":0})"),
         TiledLoadStatus::BadFormat,
         {"case.json", "odd", "\"x\""}},
        {"wrongly typed property",
         mapWith(R"({"id":5,"name":"p","x":0,"y":0,
                     "properties":[{"name":"alpha","type":"int","value":"zero"}]})"),
         TiledLoadStatus::BadFormat,
         {"case.json", "\"p\"", "alpha"}},
        {"tile layer",
         R"({"orientation":"orthogonal","width":12,"height":16,"tilewidth":128,"tileheight":128,
             "layers":[{"type":"tilelayer","name":"ground","data":[]}]})",
         TiledLoadStatus::BadFormat,
         {"case.json", "ground", "tilelayer"}},
        {"external tileset",
         R"({"orientation":"orthogonal","width":12,"height":16,"tilewidth":128,"tileheight":128,
             "tilesets":[{"firstgid":1,"source":"ui.tsx"}],"layers":[]})",
         TiledLoadStatus::BadFormat,
         {"case.json", "external"}},
        {"isometric",
         R"({"orientation":"isometric","width":12,"height":16,"tilewidth":128,"tileheight":128,
             "layers":[]})",
         TiledLoadStatus::BadFormat,
         {"case.json", "isometric"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Built anew for each case, so the count of one error below belongs to this case alone.
        LogCapture log;
        TiledLoadResult result = parseTiledMap(c.text, "case.json");
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.map.has_value());
        for (const std::string& part : c.named) {
            EXPECT_NE(result.message.find(part), std::string::npos)
                << "\"" << part << "\" not in: " << result.message;
        }
        // Exactly one error: a failure must be neither silent nor logged twice on its way up.
        // Fatal because the next line indexes the list.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(result.message), std::string::npos);
    }
}

TEST(TiledMapLoader, BadFixtureFilesFailByStatus) {
    LogCapture log;
    EXPECT_EQ(loadTiledMapFile(kFixtures / "bad" / "not_json.json").status,
              TiledLoadStatus::NotJson);
    // Loading from disk has to carry the file name into the message, where parseTiledMap is handed
    // a name by its caller.
    TiledLoadResult unknown = loadTiledMapFile(kFixtures / "bad" / "unknown_gid.json");
    EXPECT_EQ(unknown.status, TiledLoadStatus::UnknownGid);
    EXPECT_NE(unknown.message.find("unknown_gid.json"), std::string::npos);
    EXPECT_NE(unknown.message.find("ghost"), std::string::npos);
    EXPECT_EQ(loadTiledMapFile(kFixtures / "absent.json").status, TiledLoadStatus::NotFound);
}

TEST(TiledMapLoader, LoadsLayoutsByPlainNameOnly) {
    // The fixture folder stands in for a resource folder: <dir>/layouts/<name>.json.
    const std::filesystem::path root(MAROS_FIXTURE_DIR);
    EXPECT_TRUE(loadLayout(root, "picture_and_rect").ok());
    EXPECT_TRUE(loadLayout(root, "picture_and_rect.json").ok());
    LogCapture log;
    // A well-formed name without a file is NotFound; BadName is for names refused by their form.
    EXPECT_EQ(loadLayout(root, "nothing_here").status, TiledLoadStatus::NotFound);
    // Some of these would reach real fixtures if simply joined to the folder, such as
    // bad/not_json, so the status shows that the name itself is refused and not that a file is
    // absent.
    for (const char* name :
         {"", ".", "..", "bad/not_json", "../layouts/picture_and_rect", "/etc/passwd", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadLayout(root, name).status, TiledLoadStatus::BadName);
    }
}

TEST(TiledMapLoader, ChecksAMapMadeInMemory) {
    TiledMap map;
    // With firstgid 10 and the single tile id 0, gid 10 is the only one covered.
    map.tilesets.push_back({"set", 10, 1, {{0, "GFX/bg.png", 1536, 2048}}});
    TiledLayer layer;
    layer.name = "bg";
    TiledObject picture;
    picture.id = 1;
    picture.name = "sky";
    picture.gid = 10;
    layer.objects.push_back(picture);
    map.layers.push_back(layer);
    EXPECT_FALSE(checkTiledMap(map, "w1s1").has_value());
    // push_back copied the layer, so the change has to be made inside the map. Gid 11 would be
    // tile id 1, which the set lacks.
    map.layers[0].objects[0].gid = 11;
    auto problem = checkTiledMap(map, "w1s1");
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("w1s1"), std::string::npos);
    EXPECT_NE(problem->find("sky"), std::string::npos);
}

}  // namespace
}  // namespace maros

// Every picture that a layout in layouts/ names exists among the built resources at the size
// the layout gives its tile; a picture object of one of the catalogued pictures keeps the
// catalogued size unless the catalogue says layouts may stretch it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/PictureCatalogue.h"
#include "tools/ResourcePicture.h"

namespace maros {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLayouts = fs::path(MAROS_SOURCE_DIR) / "layouts";

// What one tileset entry says: the size is the layout's claim, to be held against the built
// picture, and is 0 for a side it does not record.
struct Tile {
    std::string image;  // resource path from "GFX/" on
    PictureSize size;
};

// Resource path of a tile image: layouts name pictures from "GFX/" on, but an editor may
// have stored a path relative to the map (such as "../assets/GFX/x.png").
std::string resourcePath(const std::string& image) {
    // An empty result means the name holds no GFX/, which collectTiles reports. For
    // "../assets/GFX/x.png" the match is at 10, and the text from there is "GFX/x.png".
    const std::size_t at = image.find("GFX/");
    return at == std::string::npos ? std::string() : image.substr(at);
}

// With exceptions turned off, a parse error comes back as a discarded value, and so does a file
// that cannot be opened, since its stream yields no text. Callers must test is_discarded() before
// reading from the result.
json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Tiles of one tileset, by gid. Handles the list form ({"id", "image", "imagewidth"}) and the
// older object form keyed by id, and external JSON tilesets named by "source".
void collectTiles(json tileset, const fs::path& layoutDir, std::map<int, Tile>& tiles,
                  std::vector<std::string>& problems) {
    // firstgid belongs to the layout's own reference, so it is read before an external tileset
    // replaces the value below; read afterwards it would normally fall back to 1 and shift the
    // gids. tileset is a copy, so the caller's layout stays as it is.
    const int firstgid = tileset.value("firstgid", 1);
    if (tileset.contains("source")) {
        const fs::path source = layoutDir / tileset["source"].get<std::string>();
        tileset = readJson(source);
        if (tileset.is_discarded()) {
            problems.push_back("external tileset " + source.string() + " is not JSON");
            return;
        }
    }
    // Such a tileset adds no gids, so an object that uses one of them is reported later as showing
    // a gid no tileset holds.
    if (!tileset.contains("tiles")) {
        return;
    }
    auto add = [&](int id, const json& tile) {
        if (!tile.contains("image")) {
            return;
        }
        const std::string image = tile["image"].get<std::string>();
        Tile t;
        t.image = resourcePath(image);
        // The imagewidth and imageheight keys win; width and height count when those are absent,
        // and 0 when neither is there. A 0 is compared like other sizes, so a tile that records no
        // size is reported as a fault.
        t.size.width = tile.value("imagewidth", tile.value("width", 0));
        t.size.height = tile.value("imageheight", tile.value("height", 0));
        // The tile stays out of the map, so objects showing it add a further problem for an
        // unknown gid.
        if (t.image.empty()) {
            problems.push_back("tile image '" + image + "' lies outside GFX/");
            return;
        }
        // Ids count from the tileset's firstgid: id 0 with firstgid 1 becomes gid 1. Should two
        // tilesets claim one gid, the later one wins.
        tiles[firstgid + id] = t;
    };
    const json& list = tileset["tiles"];
    if (list.is_array()) {
        for (const json& tile : list) {
            add(tile.value("id", 0), tile);
        }
    } else if (list.is_object()) {
        // In the object form the id is the key's text, such as "0"; std::stoi throws on a key that
        // does not start with a number.
        for (const auto& [key, tile] : list.items()) {
            add(std::stoi(key), tile);
        }
    }
}

std::vector<fs::path> layoutFiles() {
    std::vector<fs::path> found;
    if (fs::is_directory(kLayouts)) {
        for (const auto& entry : fs::directory_iterator(kLayouts)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                found.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified; sorting keeps failures in the same order from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

// Everything wrong with the pictures of one layout, one message per fault.
std::vector<std::string> checkLayout(const fs::path& file,
                                     const std::map<std::string, CatalogueEntry>& catalogue) {
    std::vector<std::string> problems;
    const json layout = readJson(file);
    if (layout.is_discarded()) {
        problems.push_back("not JSON");
        return problems;
    }
    std::map<int, Tile> tiles;
    for (const json& tileset : layout.value("tilesets", json::array())) {
        collectTiles(tileset, file.parent_path(), tiles, problems);
    }
    for (const auto& [gid, tile] : tiles) {
        const std::optional<PictureSize> built =
            ResourcePicture::load(ResourcePicture::resourceDir() / tile.image);
        // built is empty when the picture could not be loaded, and an empty optional differs from
        // any size, so this one comparison catches both absent pictures and wrong sizes. Tiles are
        // checked even if no object shows them.
        if (built != tile.size) {
            problems.push_back(tile.image + " (gid " + std::to_string(gid) + "): the layout says " +
                               std::to_string(tile.size.width) + " x " +
                               std::to_string(tile.size.height) + ", the built picture is " +
                               ResourcePicture::describe(built));
        }
    }
    for (const json& layer : layout.value("layers", json::array())) {
        for (const json& object : layer.value("objects", json::array())) {
            if (!object.contains("gid")) {
                continue;
            }
            // the top three bits of a gid carry the flip flags
            const int gid = static_cast<int>(object["gid"].get<std::uint32_t>() & 0x1FFFFFFFu);
            const std::string name = object.value("name", std::string());
            const auto tile = tiles.find(gid);
            if (tile == tiles.end()) {
                problems.push_back("object '" + name + "' shows gid " + std::to_string(gid) +
                                   ", which no tileset holds");
                continue;
            }
            const auto listed = catalogue.find(tile->second.image);
            if (listed == catalogue.end() || listed->second.stretchable) {
                continue;
            }
            const double w = object.value("width", 0.0);
            const double h = object.value("height", 0.0);
            // Up to one pixel of difference per side is let through: with a catalogued width of
            // 223, 224 passes and 300 does not. A missing width or height reads as 0, which fails
            // for a picture larger than one pixel.
            if (std::abs(w - listed->second.size.width) > 1.0 ||
                std::abs(h - listed->second.size.height) > 1.0) {
                problems.push_back("object '" + name + "' stretches " + tile->second.image +
                                   " to " + std::to_string(w) + " x " + std::to_string(h));
            }
        }
    }
    return problems;
}

// An unreadable list gives an empty map, and checkLayout then holds no object to a size; the
// stretched button case below fails if that happens.
std::map<std::string, CatalogueEntry> catalogue() {
    return PictureCatalogue::read(fs::path(MAROS_SOURCE_DIR) / "docs" / "pictures.md");
}

TEST(LayoutPictures, EveryNamedPictureIsBuiltAtItsSize) {
    const std::vector<fs::path> layouts = layoutFiles();
    if (layouts.empty()) {
        GTEST_SKIP() << "no layout in " << kLayouts;
    }
    const auto listed = catalogue();
    for (const fs::path& file : layouts) {
        for (const std::string& problem : checkLayout(file, listed)) {
            ADD_FAILURE() << file.filename().string() << ": " << problem;
        }
    }
}

// The checker on small layouts that each hold one fault, or none.
TEST(LayoutPictures, CheckerFindsEachKindOfFault) {
    struct Case {
        const char* what;
        const char* tile;    // one tile of the layout's only tileset
        const char* object;  // one object of its only layer
        bool faulty;
    };
    // The cases use built pictures and the real catalogue, so their numbers must follow
    // btn_back.png (223 x 217) and back_gradchoose.png (1536 x 2048) if those change. The
    // stretched button needs its picture listed without "stretch". The flipped gid masks to 1, and
    // gid 7 lies outside a tileset that holds gid 1 alone.
    const Case cases[] = {
        {"right size",
         R"({"id":0,"image":"GFX/interface/btn_back.png","imagewidth":223,"imageheight":217})",
         R"({"id":1,"name":"b","gid":1,"width":223,"height":217})", false},
        {"older width/height keys",
         R"({"id":0,"image":"GFX/interface/btn_back.png","width":223,"height":217})",
         R"({"id":1,"name":"b","gid":1,"width":223,"height":217})", false},
        {"wrong tile size",
         R"({"id":0,"image":"GFX/interface/btn_back.png","imagewidth":220,"imageheight":217})",
         R"({"id":1,"name":"b","gid":1,"width":223,"height":217})", true},
        {"missing picture",
         R"({"id":0,"image":"GFX/interface/no_such_picture.png","imagewidth":10,"imageheight":10})",
         R"({"id":1,"name":"b","gid":1,"width":10,"height":10})", true},
        {"stretched button",
         R"({"id":0,"image":"GFX/interface/btn_back.png","imagewidth":223,"imageheight":217})",
         R"({"id":1,"name":"b","gid":1,"width":300,"height":217})", true},
        {"stretched background",
         R"({"id":0,"image":"GFX/interface/back_gradchoose.png","imagewidth":1536,"imageheight":2048})",
         R"({"id":1,"name":"","gid":1,"width":1536,"height":2656.75})", false},
        {"flipped gid",
         R"({"id":0,"image":"GFX/interface/btn_back.png","imagewidth":223,"imageheight":217})",
         R"({"id":1,"name":"b","gid":2147483649,"width":223,"height":217})", false},
        {"unknown gid",
         R"({"id":0,"image":"GFX/interface/btn_back.png","imagewidth":223,"imageheight":217})",
         R"({"id":1,"name":"b","gid":7,"width":223,"height":217})", true},
        {"marker rectangle",
         R"({"id":0,"image":"GFX/interface/btn_back.png","imagewidth":223,"imageheight":217})",
         R"({"id":1,"name":"textbox","type":"rect","width":764,"height":12})", false},
    };
    const auto listed = catalogue();
    const fs::path file = fs::temp_directory_path() / "maros_layout_case.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block closes the stream, which flushes the layout to disk before
            // checkLayout reads it; the next case overwrites the same file.
            std::ofstream out(file);
            out << R"({"version":"1.1","width":12,"height":16,"tilewidth":128,"tileheight":128,)"
                << R"("tilesets":[{"name":"t","firstgid":1,"tilecount":1,"tiles":[)" << c.tile
                << R"(]}],"layers":[{"type":"objectgroup","name":"l","objects":[)" << c.object
                << "]}]}";
        }
        const std::vector<std::string> problems = checkLayout(file, listed);
        // Just the presence of a problem is compared, so a faulty case must hold its one fault and
        // no other, or it could pass for the wrong reason.
        EXPECT_EQ(!problems.empty(), c.faulty)
            << (problems.empty() ? std::string("no problem found") : problems.front());
    }
    fs::remove(file);
}

// The path rule on its own, for the spellings an editor may store.
TEST(LayoutPictures, TileImagesAreNamedFromGfxOn) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"GFX/interface/btn_back.png", "GFX/interface/btn_back.png"},
        {"../assets/GFX/interface/panel_a.png", "GFX/interface/panel_a.png"},
        {"../build/resources/GFX/backgrounds/w1s1f.png", "GFX/backgrounds/w1s1f.png"},
        {"images/outside.png", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resourcePath(c.stored), c.expected) << c.stored;
    }
}

}  // namespace
}  // namespace maros

/*
 * Checks layout files for objects of unknown type and for pictures that are absent or differ in
 * size from the tileset's record. checkLayout loads one file and returns its problems as text, and
 * both tests go through it. One test writes pictures and layouts with known faults into a
 * temporary folder and inspects the report; the other runs the checker over the shipped layouts.
 * Without built resources the second still checks loading and types.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledMapLoader.h"
#include "tools/LayoutFiles.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Decodes the picture to learn its size, so a file that exists but cannot be decoded gives the
// same empty result as an absent one. The surface is freed here; callers get plain numbers.
std::optional<PixelSize> pictureSize(const fs::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        return std::nullopt;
    }
    PixelSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// Everything wrong with one layout file, one line each. Pictures are looked up only when
// resourceDir is given.
std::vector<std::string> checkLayout(const fs::path& file,
                                     const std::optional<fs::path>& resources) {
    std::vector<std::string> problems;
    TiledLoadResult result = loadTiledMapFile(file);
    // A file that does not load has no map to walk, so the loader's message is the one problem
    // reported. The broken.json case counts on exactly one entry.
    if (!result.ok()) {
        problems.push_back(result.message);
        return problems;
    }
    const std::string name = file.filename().string();
    for (const TiledLayer& layer : result.map->layers) {
        for (const TiledObject& obj : layer.objects) {
            const std::string where = concat(name, ": layer \"", layer.name, "\", object ", obj.id,
                                             " \"", obj.name, "\"");
            // An unknown type does not end the checks on this object: one that also shows a bad
            // picture yields two problems.
            if (obj.type != "button" && obj.type != "circle" && obj.type != "rect" &&
                !obj.type.empty()) {
                problems.push_back(concat(where, ": type \"", obj.type,
                                          "\" is none of \"button\", \"circle\", \"rect\", \"\""));
            }
            if (!obj.isPicture() || !resources) {
                continue;
            }
            const TiledTile& tile = *result.map->tileFor(obj.gid);
            // Images are resolved against the resource root, not the layout's folder, so
            // tile.image has to start at GFX/ here.
            std::optional<PixelSize> size = pictureSize(*resources / tile.image);
            if (!size) {
                problems.push_back(
                    concat(where, ": picture ", tile.image, " is not among the resources"));
                continue;
            }
            // Width and height are compared separately, and a recorded 0 is skipped as no record.
            // With 60x50 recorded and a 50x50 file, the width alone is enough to report.
            if ((tile.width != 0 && tile.width != size->width) ||
                (tile.height != 0 && tile.height != size->height)) {
                problems.push_back(concat(where, ": picture ", tile.image, " is ", size->width, "x",
                                          size->height, ", the tileset records ", tile.width, "x",
                                          tile.height));
            }
            // An object may show its picture stretched (backgrounds taller than the canvas,
            // scroll icons at half size): only the tileset's record must match the file.
        }
    }
    return problems;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class LayoutCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number keeps simultaneous runs out of each other's folder. GFX/ has to exist
        // before writePicture is called, since IMG_SavePNG creates no folders.
        root_ = fs::temp_directory_path() / concat("maros-layoutcheck-", std::random_device{}());
        fs::create_directories(root_ / "GFX");
    }
    void TearDown() override { fs::remove_all(root_); }

    void writePicture(const std::string& path, int width, int height) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(IMG_SavePNG(surface, (root_ / path).string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

    fs::path root_;
};

TEST_F(LayoutCheck, ReportsMissingAndMisSizedPicturesAndUnknownTypes) {
    writePicture("GFX/good.png", 200, 100);
    writePicture("GFX/small.png", 50, 50);
    // The stream is a temporary destroyed at the end of this statement, so the JSON is flushed and
    // closed before checkLayout opens it. Objects 4, 5 and 6 carry one fault each; 1, 2 and 3
    // carry none. Object 3 shows the 200-wide picture at 400, which is allowed because the tileset
    // still records 200.
    std::ofstream(root_ / "case.json") << R"({"version":"1.1","orientation":"orthogonal",
      "width":12,"height":16,"tilewidth":128,"tileheight":128,
      "tilesets":[{"name":"s","firstgid":1,"tilecount":3,"tiles":[
        {"id":0,"image":"GFX/good.png","width":200,"height":100},
        {"id":1,"image":"GFX/small.png","width":60,"height":50},
        {"id":2,"image":"GFX/absent.png","width":10,"height":10}]}],
      "layers":[{"type":"objectgroup","name":"l","objects":[
        {"id":1,"name":"fine","type":"button","gid":1,"x":0,"y":100,"width":200,"height":100},
        {"id":2,"name":"marker","type":"rect","x":0,"y":0,"width":5,"height":5},
        {"id":3,"name":"stretched","type":"","gid":1,"x":0,"y":100,"width":400,"height":100},
        {"id":4,"name":"recorded","type":"circle","gid":2,"x":0,"y":100,"width":50,"height":50},
        {"id":5,"name":"lost","type":"","gid":3,"x":0,"y":100,"width":10,"height":10},
        {"id":6,"name":"label","type":"text","x":0,"y":0,"width":5,"height":5}]}]})";
    std::vector<std::string> problems = checkLayout(root_ / "case.json", root_);
    const std::string text = joined(problems);
    // The count catches extra reports that the searches below would not notice.
    EXPECT_EQ(problems.size(), 3u) << text;
    EXPECT_EQ(text.find("\"fine\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"marker\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"stretched\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"recorded\": picture GFX/small.png is 50x50, the tileset records 60x50"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"lost\": picture GFX/absent.png is not among"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"label\": type \"text\""), std::string::npos) << text;

    std::ofstream(root_ / "broken.json") << "{";
    // The sink is muted because loading a broken file may log, and setLogSink hands back the old
    // one. It is restored before the ASSERT, whose early return would otherwise leave later tests
    // without a log.
    LogSink previous = setLogSink([](LogLevel, const std::string&) {});
    std::vector<std::string> broken = checkLayout(root_ / "broken.json", root_);
    setLogSink(previous);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].find("not JSON"), std::string::npos);
}

// Every layout the app ships: it loads, its object types are known, and every picture it names
// is among the built resources at the size the layout gives it.
TEST(Layouts, EveryLayoutPassesTheCheck) {
    const std::vector<fs::path> files = testing::jsonFilesIn(testing::sourceLayoutFolder());
    if (files.empty()) {
        GTEST_SKIP() << "no layouts in " << testing::sourceLayoutFolder();
    }
    std::optional<fs::path> resources = fs::path(MAROS_RESOURCE_DIR);
    if (!fs::is_directory(*resources / "GFX")) {
        std::cout << "note: " << *resources
                  << " holds no GFX/ (assets not built); pictures are not checked\n";
        // An empty optional makes checkLayout skip the pictures; with the folder kept, picture
        // objects would be reported as missing just because the assets are not built.
        resources.reset();
    }
    for (const fs::path& file : files) {
        std::vector<std::string> problems = checkLayout(file, resources);
        EXPECT_TRUE(problems.empty()) << joined(problems);
    }
}

}  // namespace
}  // namespace maros

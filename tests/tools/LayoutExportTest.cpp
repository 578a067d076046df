/*
 * Checks that layouts survive a pass through the Tiled editor: a map is loaded, exported by the
 * editor as JSON and loaded again, then both maps are turned into text and compared. The
 * comparison covers what describe writes, so differences it leaves out go unnoticed. The fixture
 * looks for the editor on PATH first and skips the tests without it; the work folder is made only
 * after that search succeeds.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledMapLoader.h"
#include "tools/LayoutFiles.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

// Searches PATH in order and takes the first regular file named tiled. A missing PATH becomes an
// empty string, as a string cannot be built from a null pointer, and the loop then ends at once.
// Empty entries are passed over, and the error_code overload keeps an unreadable folder from
// throwing.
std::optional<fs::path> findTiled() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path == nullptr ? "" : path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        fs::path candidate = fs::path(folder) / "tiled";
        std::error_code error;
        if (!folder.empty() && fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The editor writes properties sorted by name; their order carries no meaning.
void writeProperties(std::ostream& out, const TiledProperties& properties, const char* indent) {
    std::vector<std::string> lines;
    for (const TiledProperty& p : properties.entries()) {
        // The variant's index is written next to the value, so a property that comes back with
        // another type shows as a difference even when its text is the same.
        lines.push_back(concat(indent, "property ", p.name, " ", p.value.index(), " ",
                               std::visit([](const auto& v) { return concat(v); }, p.value)));
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) {
        out << line << "\n";
    }
}

// What the app builds from an object: everything but the tileset bookkeeping (the editor may
// renumber gids and drops picture sizes it cannot read from the files).
std::string describe(const TiledMap& map) {
    std::ostringstream out;
    for (const TiledLayer& layer : map.layers) {
        // The stream rounds floating-point numbers to six significant digits, so 2656.75 is
        // written whole while finer differences are not seen.
        out << "layer " << layer.name << " visible " << layer.visible << " opacity "
            << layer.opacity << "\n";
        writeProperties(out, layer.properties, "  ");
        for (const TiledObject& obj : layer.objects) {
            const TiledTile* tile = obj.isPicture() ? map.tileFor(obj.gid) : nullptr;
            out << "  object " << obj.id << " '" << obj.name << "' '" << obj.type << "' " << obj.x
                << " " << obj.y << " " << obj.width << " " << obj.height << " " << obj.rotation
                << " " << obj.visible << " " << (tile ? tile->image : "-") << " " << obj.flipBits
                << "\n";
            writeProperties(out, obj.properties, "    ");
        }
    }
    return out.str();
}

class LayoutExport : public ::testing::Test {
  protected:
    void SetUp() override {
        tiled_ = findTiled();
        if (!tiled_) {
            GTEST_SKIP() << "the tiled editor is not installed (scripts/setup installs it)";
        }
        work_ = fs::temp_directory_path() / concat("maros-export-", std::random_device{}());
        fs::create_directories(work_ / "runtime");
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when work_ is still empty.
        if (!work_.empty()) {
            fs::remove_all(work_);
        }
    }

    // Exports a copy beside the source's name in the work folder, so that the picture paths,
    // which the editor keeps relative to the map, come back unchanged.
    void expectRoundTrip(const fs::path& source) {
        SCOPED_TRACE(source.string());
        TiledLoadResult original = loadTiledMapFile(source);
        ASSERT_TRUE(original.ok()) << original.message;
        fs::path copy = work_ / source.filename();
        fs::path exported = work_ / ("exported-" + source.filename().string());
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        // The offscreen platform lets the editor run without a display, and its runtime folder is
        // the one made in SetUp. Its output goes to tiled.log in the work folder, which TearDown
        // deletes; the failure message shows the command.
        std::string command =
            concat("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='", (work_ / "runtime").string(),
                   "' '", tiled_->string(), "' --export-map json '", copy.string(), "' '",
                   exported.string(), "' > '", (work_ / "tiled.log").string(), "' 2>&1");
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        TiledLoadResult reloaded = loadTiledMapFile(exported);
        ASSERT_TRUE(reloaded.ok()) << reloaded.message;
        EXPECT_EQ(describe(*reloaded.map), describe(*original.map));
    }

    std::optional<fs::path> tiled_;
    fs::path work_;
};

TEST_F(LayoutExport, FixturesComeBackFromTheEditorUnchanged) {
    const std::vector<fs::path> files = testing::jsonFilesIn(testing::fixtureLayoutFolder());
    // Fixtures are expected to exist, so an empty folder fails here, while the layouts test below
    // skips.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        expectRoundTrip(file);
    }
}

TEST_F(LayoutExport, LayoutsComeBackFromTheEditorUnchanged) {
    const std::vector<fs::path> files = testing::jsonFilesIn(testing::sourceLayoutFolder());
    if (files.empty()) {
        GTEST_SKIP() << "no layouts in " << testing::sourceLayoutFolder();
    }
    for (const fs::path& file : files) {
        expectRoundTrip(file);
    }
}

}  // namespace
}  // namespace maros

// The built pictures: every SVG source renders to a PNG of the size its width/height give,
// every picture of docs/pictures.md is built at its listed size, and the labels drawn into
// the pictures use only the families the build checks for.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/PictureCatalogue.h"
#include "tools/ResourcePicture.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(MAROS_SOURCE_DIR) / "assets";
const fs::path kCatalogue = fs::path(MAROS_SOURCE_DIR) / "docs" / "pictures.md";

// Returns at most limit bytes from the start of the file. The buffer is sized first and then cut
// to gcount(), so a shorter file gives only its own bytes and one that cannot be opened gives an
// empty string.
std::string readHead(const fs::path& path, std::size_t limit) {
    std::ifstream in(path);
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Width and height attributes of the root <svg> element, in whole pixels.
std::optional<PictureSize> svgSize(const fs::path& svg) {
    // Only the first 4096 bytes are searched, so an svg tag that ends beyond them counts as not
    // found.
    const std::string head = readHead(svg, 4096);
    std::smatch root;
    if (!std::regex_search(head, root, std::regex("<svg[^>]*>"))) {
        return std::nullopt;
    }
    const std::string tag = root.str();
    std::smatch w;
    std::smatch h;
    // The space demanded before each name keeps stroke-width="2" from passing as the width. Digits
    // must fill the quotes: "120" is read as 120, while "120px", "100%" and "10.5" give nothing.
    if (!std::regex_search(tag, w, std::regex(R"(\swidth="(\d+)\")")) ||
        !std::regex_search(tag, h, std::regex(R"(\sheight="(\d+)\")"))) {
        return std::nullopt;
    }
    return PictureSize{std::stoi(w[1]), std::stoi(h[1])};
}

// The committed sources: every SVG under assets/GFX/ and at the top of assets/.
std::vector<fs::path> svgSources() {
    std::vector<fs::path> found;
    auto keep = [&found](const fs::directory_entry& entry) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            found.push_back(entry.path());
        }
    };
    // Iterating an absent folder would throw, so GFX is checked first.
    if (fs::is_directory(kAssets / "GFX")) {
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / "GFX")) {
            keep(entry);
        }
    }
    // This pass does not descend, so the files under GFX are not collected a second time.
    for (const auto& entry : fs::directory_iterator(kAssets)) {
        keep(entry);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The path below assets/ is kept and only the extension changes: GFX/a.svg is looked up as
// GFX/a.png in the resource folder. A source without a readable size ends the test, while a wrong
// size lets the loop go on.
TEST(Pictures, EverySvgRendersAtItsOwnSize) {
    const std::vector<fs::path> sources = svgSources();
    ASSERT_FALSE(sources.empty()) << "no SVG under " << (kAssets / "GFX");
    for (const fs::path& svg : sources) {
        const fs::path rel = fs::relative(svg, kAssets);
        SCOPED_TRACE(rel.string());
        const std::optional<PictureSize> declared = svgSize(svg);
        ASSERT_TRUE(declared.has_value()) << "the <svg> element needs width and height in px";
        fs::path png = ResourcePicture::resourceDir() / rel;
        png.replace_extension(".png");
        const std::optional<PictureSize> built = ResourcePicture::load(png);
        // An empty optional differs from any size, so a PNG that is absent or does not decode
        // fails here too.
        EXPECT_EQ(built, declared) << png << " is " << ResourcePicture::describe(built);
    }
}

TEST(Pictures, LabelsUseOnlyTheShippedFamilies) {
    const std::regex family(R"(font-family="([^"]*)\")");
    for (const fs::path& svg : svgSources()) {
        // Labels may stand anywhere in the file, so all of it is read, unlike in svgSize. The
        // regex iterator points into this string, which must outlive the loop.
        const std::string text = readAll(svg);
        for (std::sregex_iterator it(text.begin(), text.end(), family), end; it != end; ++it) {
            const std::string name = (*it)[1];
            // The whole attribute value is compared, so a list such as "Klee One, serif" fails as
            // well.
            EXPECT_TRUE(name == "Klee One" || name == "BIZ UDPGothic")
                << fs::relative(svg, kAssets) << " asks for the family '" << name
                << "', which the build does not check for";
        }
    }
}

TEST(Pictures, CatalogueListsPicturesWithTheirSizes) {
    const auto catalogue = PictureCatalogue::read(kCatalogue);
    // A missing catalogue file also reads as empty; without this stop the loop would pass having
    // checked nothing.
    ASSERT_FALSE(catalogue.empty()) << kCatalogue << " lists no picture rows";
    for (const auto& [path, entry] : catalogue) {
        SCOPED_TRACE(path);
        const std::optional<PictureSize> built =
            ResourcePicture::load(ResourcePicture::resourceDir() / path);
        EXPECT_EQ(built, entry.size) << "built picture is " << ResourcePicture::describe(built);
        fs::path source = kAssets / path;
        source.replace_extension(".svg");
        if (entry.built) {
            EXPECT_FALSE(fs::exists(source)) << source << " would stand beside the picture the "
                                                          "build draws";
        } else {
            EXPECT_TRUE(fs::exists(source)) << "no source " << source;
        }
    }
}

// An RGBA copy of a built picture, for looking at its pixels.
struct Pixels {
    // Owned by this struct; null when loading or conversion failed, so callers test it before
    // alpha() or firstGap().
    SDL_Surface* surface = nullptr;
    explicit Pixels(const fs::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            // RGBA32 lays the bytes out as R, G, B, A on either byte order, which is why alpha()
            // can read the fourth byte.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() { SDL_FreeSurface(surface); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    std::uint8_t alpha(int x, int y) const {
        // pitch is the row length in bytes and may exceed width * 4, so rows are stepped by it. x
        // and y must lie inside the surface.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return row[x * 4 + 3];
    }
};

// The first column, from the left, that is not opaque somewhere from row top to the foot.
std::optional<int> firstGap(const Pixels& picture, int top) {
    // Columns are the outer loop so that the leftmost hole is the one returned. A top at or past
    // the height checks no pixel and yields no gap.
    for (int x = 0; x < picture.surface->w; ++x) {
        for (int y = top; y < picture.surface->h; ++y) {
            if (picture.alpha(x, y) != 255) {
                return x;
            }
        }
    }
    return std::nullopt;
}

// The battle scrolls the middle and front strips left by (width - 1563) / 16 a step over
// 16 steps, so every column of them comes into view; none may leave a hole in the landscape
// below the horizon (the fighters stand at y 700), and the still sky covers its whole picture.
TEST(Pictures, LandscapeStripsLeaveNoHoleOverTheWalk) {
    // A scrolled strip ends its walk exactly at its right edge: for the middle one (2586 - 1563) /
    // 16 is 63.9375 a step, 1023 after 16 steps, and 1023 + 1563 = 2586. opaqueFrom is the first
    // row checked, so 760 covers rows 760 to 987 of the 988.
    struct Layer {
        char letter;
        int width;
        int opaqueFrom;
    };
    const Layer layers[] = {{'b', 1536, 0}, {'m', 2586, 760}, {'f', 5172, 760}};
    for (int world = 1; world <= 6; ++world) {
        for (int stage = 1; stage <= 6; ++stage) {
            for (const Layer& layer : layers) {
                const std::string name = "w" + std::to_string(world) + "s" + std::to_string(stage) +
                                         layer.letter + ".png";
                SCOPED_TRACE(name);
                const Pixels strip(ResourcePicture::resourceDir() / "GFX" / "backgrounds" / name);
                // The checks below read through surface, so a strip that did not load must end the
                // test here.
                ASSERT_NE(strip.surface, nullptr) << "not built";
                EXPECT_EQ(strip.surface->w, layer.width);
                EXPECT_EQ(strip.surface->h, 988);
                const std::optional<int> gap = firstGap(strip, layer.opaqueFrom);
                EXPECT_FALSE(gap.has_value()) << "column " << gap.value_or(-1)
                                              << " is not opaque from y " << layer.opaqueFrom;
            }
        }
    }
}

// The catalogue reader itself, on rows as docs/pictures.md writes them.
TEST(Pictures, CatalogueRowsAreReadAsWritten) {
    struct Case {
        const char* line;
        bool listed;
        PictureSize size;
        bool stretchable;
        bool built = false;
    };
    // The last four lines must not be read: they lack the .png ending, the numeric size or the
    // leading bar.
    const Case cases[] = {
        {"| GFX/interface/btn_back.png | 223 x 217 | back button |", true, {223, 217}, false},
        {"| GFX/interface/back_x.png | 1536 x 2048 | sky; layouts may stretch it |",
         true,
         {1536, 2048},
         true},
        {"| bam.png | 520 x 520 | at the top of the resources |", true, {520, 520}, false},
        {"| GFX/backgrounds/w1s1f.png | 5172 x 988 | front; drawn by the build |",
         true,
         {5172, 988},
         false,
         true},
        {"| GFX | 1 x 1 | no picture |", false, {}, false},
        {"| picture | size (px) | shows |", false, {}, false},
        {"| GFX/interface/a.svg | 10 x 10 | not a PNG |", false, {}, false},
        {"GFX/interface/b.png | 10 x 10 | no leading bar |", false, {}, false},
    };
    const fs::path file = fs::temp_directory_path() / "maros_catalogue_rows.md";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        {
            // The inner scope closes the stream, so the row is written out before read() opens the
            // file. Opening it anew for each case drops the previous row.
            std::ofstream out(file);
            out << "# Pictures\n\n" << c.line << "\n";
        }
        const auto entries = PictureCatalogue::read(file);
        ASSERT_EQ(entries.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(entries.begin()->second.size, c.size);
            EXPECT_EQ(entries.begin()->second.stretchable, c.stretchable);
            EXPECT_EQ(entries.begin()->second.built, c.built);
        }
    }
    fs::remove(file);
}

}  // namespace
}  // namespace maros

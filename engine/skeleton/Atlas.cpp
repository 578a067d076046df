/*
 * Turns atlas text into pages and regions in one pass over its lines. A line without a colon opens
 * a page or a region, a line with one sets a field of whatever is open, and a blank line makes the
 * next name a page again. Region fields may come in any order, so texture coordinates are worked
 * out only when the region closes. The first bad value stops the read with a message naming source
 * and line. Page sizes are checked after the last line, and only then does the loader run.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace maros {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Cuts at commas and keeps empty pieces: "4,,5" gives three parts, "4," gives two and an empty
// value gives one empty part. The count is therefore reliable for callers that expect a fixed
// number. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> splitValues(std::string_view value) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            comma = value.size();
        }
        parts.push_back(trim(value.substr(start, comma - start)));
        start = comma + 1;
    }
    return parts;
}

// Reads as many comma-separated integers as there are targets and stores them only when all
// parse; the targets from `firstSize` on are sizes and may not be negative.
bool readInts(std::string_view value, std::initializer_list<int*> targets, std::size_t firstSize) {
    auto parts = splitValues(value);
    if (parts.size() != targets.size()) {
        return false;
    }
    // One slot per target, so a call can pass at most four, as bounds and offsets do.
    int read[4];
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto [end, ec] =
            std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), read[i]);
        // from_chars stops at the first character it cannot use, so the end check is what rejects
        // "12px" instead of reading it as 12. An empty part fails through ec.
        if (ec != std::errc() || end != parts[i].data() + parts[i].size() ||
            (i >= firstSize && read[i] < 0)) {
            return false;
        }
    }
    std::size_t i = 0;
    for (int* target : targets) {
        *target = read[i++];
    }
    return true;
}

struct Parser {
    const std::string& fileName;
    int lineNumber = 0;
    std::string error;

    bool fail(std::string_view what) {
        std::ostringstream out;
        out << fileName << ": line " << lineNumber << ": " << what;
        error = out.str();
        return false;
    }
};

// Only size and filter can fail here. An unknown key changes nothing and counts as success.
bool readPageField(Parser& parser, AtlasPage& page, std::string_view key, std::string_view value) {
    if (key == "size") {
        if (!readInts(value, {&page.width, &page.height}, 0)) {
            return parser.fail("page '" + page.name + "': bad size '" + std::string(value) + "'");
        }
    } else if (key == "format") {
        page.format = std::string(value);
    } else if (key == "filter") {
        auto parts = splitValues(value);
        if (parts.size() != 2) {
            return parser.fail("page '" + page.name + "': bad filter '" + std::string(value) + "'");
        }
        page.minFilter = std::string(parts[0]);
        page.magFilter = std::string(parts[1]);
    } else if (key == "repeat") {
        // Looking for the letters lets "xy" switch on both directions, "x" one of them and "none"
        // neither.
        page.repeatX = value.find('x') != std::string_view::npos;
        page.repeatY = value.find('y') != std::string_view::npos;
    } else if (key == "pma") {
        page.premultipliedAlpha = value == "true";
    }
    return true;
}

// Two spellings fill the same fields: xy and size or the combined bounds, offset and orig or the
// combined offsets. When both occur, the later line wins. The last argument of readInts is the
// position of the first size, so bounds accepts a negative x or y but not a negative width or
// height.
bool readRegionField(Parser& parser, AtlasRegion& region, std::string_view key,
                     std::string_view value) {
    auto bad = [&]() {
        return parser.fail("region '" + region.name + "': bad " + std::string(key) + " '" +
                           std::string(value) + "'");
    };
    // Handled apart from the integer fields because words are allowed too. The region stores only
    // a flag, so another angle such as 180 is an error.
    if (key == "rotate") {
        if (value == "true" || value == "90") {
            region.rotate = true;
        } else if (value == "false" || value == "0") {
            region.rotate = false;
        } else {
            return bad();
        }
        return true;
    }
    bool ok = true;
    if (key == "xy") {
        ok = readInts(value, {&region.x, &region.y}, 2);
    } else if (key == "size") {
        ok = readInts(value, {&region.width, &region.height}, 0);
    } else if (key == "bounds") {
        ok = readInts(value, {&region.x, &region.y, &region.width, &region.height}, 2);
    } else if (key == "orig") {
        ok = readInts(value, {&region.originalWidth, &region.originalHeight}, 0);
    } else if (key == "offset") {
        ok = readInts(value, {&region.offsetX, &region.offsetY}, 2);
    } else if (key == "offsets") {
        ok = readInts(
            value,
            {&region.offsetX, &region.offsetY, &region.originalWidth, &region.originalHeight}, 2);
    } else if (key == "index") {
        // The limit of 1 lies past the single target, so an index of -1 is accepted.
        ok = readInts(value, {&region.index}, 1);
    }
    if (!ok) {
        return bad();
    }
    // split, pad and unknown keys concern nine-patches and later formats: ignored.
    return true;
}

// Derives what depends on several fields, so it has to run after the region's last field line. A
// 30 x 50 region that is rotated covers 50 x 30 on the page; at x 64 on a page 200 wide, u is 64 /
// 200 = 0.32 and u2 is (64 + 50) / 200 = 0.57.
void finishRegion(AtlasRegion& region, const AtlasPage& page) {
    // Without an original size nothing was stripped, so the packed size stands in for it.
    if (region.originalWidth == 0 && region.originalHeight == 0) {
        region.originalWidth = region.width;
        region.originalHeight = region.height;
    }
    int packedWidth = region.rotate ? region.height : region.width;
    int packedHeight = region.rotate ? region.width : region.height;
    // The page's size has not been checked yet at this point; 1 keeps the division defined until
    // read rejects such a page.
    float pageWidth = page.width > 0 ? static_cast<float>(page.width) : 1.0f;
    float pageHeight = page.height > 0 ? static_cast<float>(page.height) : 1.0f;
    region.u = static_cast<float>(region.x) / pageWidth;
    region.v = static_cast<float>(region.y) / pageHeight;
    region.u2 = (static_cast<float>(region.x) + static_cast<float>(packedWidth)) / pageWidth;
    region.v2 = (static_cast<float>(region.y) + static_cast<float>(packedHeight)) / pageHeight;
}

}  // namespace

Result<std::shared_ptr<const Atlas>> Atlas::read(std::string_view text, const std::string& fileName,
                                                 const PageLoader& loader) {
    auto atlas = std::make_shared<Atlas>();
    Parser parser{fileName, 0, {}};
    enum class Section { None, Page, Region } section = Section::None;
    // Starts true and is cleared only when a page is added, so a region always has a page before
    // it and pages_.back() is valid wherever a region is open.
    bool pageExpected = true;

    // Must run before a new page or region is pushed, since it takes the last of each as the open
    // region and its page.
    auto closeRegion = [&]() {
        if (section == Section::Region) {
            finishRegion(atlas->regions_.back(), atlas->pages_.back());
        }
    };

    std::size_t start = 0;
    // The <= gives a last line without a newline its turn, and makes empty text count as one blank
    // line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++parser.lineNumber;

        if (line.empty()) {
            closeRegion();
            // Leaving the section keeps a second blank line from finishing the same region again,
            // and makes a field line that follows directly an error.
            if (section != Section::None) {
                section = Section::None;
            }
            pageExpected = true;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (pageExpected) {
                closeRegion();
                AtlasPage page;
                page.name = std::string(line);
                atlas->pages_.push_back(std::move(page));
                section = Section::Page;
                pageExpected = false;
            } else {
                closeRegion();
                AtlasRegion region;
                region.name = std::string(line);
                region.page = static_cast<int>(atlas->pages_.size()) - 1;
                atlas->regions_.push_back(std::move(region));
                section = Section::Region;
            }
            continue;
        }
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        bool ok = true;
        if (section == Section::Page) {
            ok = readPageField(parser, atlas->pages_.back(), key, value);
        } else if (section == Section::Region) {
            ok = readRegionField(parser, atlas->regions_.back(), key, value);
        } else {
            ok = parser.fail("'" + std::string(key) + "' outside of a page");
        }
        if (!ok) {
            return Result<std::shared_ptr<const Atlas>>::failure(parser.error);
        }
    }
    closeRegion();

    if (atlas->pages_.empty()) {
        return Result<std::shared_ptr<const Atlas>>::failure(fileName + ": no atlas page");
    }
    // Sizes were the divisors of the texture coordinates, so a page that never got one fails the
    // whole read.
    for (const AtlasPage& page : atlas->pages_) {
        if (page.width <= 0 || page.height <= 0) {
            return Result<std::shared_ptr<const Atlas>>::failure(fileName + ": page '" + page.name +
                                                                 "' has no size");
        }
    }
    // The loader sees pages with all fields read, and no image is requested for an atlas that
    // failed to parse.
    if (loader) {
        for (AtlasPage& page : atlas->pages_) {
            page.texture = loader(page);
        }
    }
    return std::shared_ptr<const Atlas>(std::move(atlas));
}

// Binary mode leaves carriage returns in the text; trim removes them line by line. The path
// doubles as the source name in messages.
Result<std::shared_ptr<const Atlas>> Atlas::readFile(const std::string& path,
                                                     const PageLoader& loader) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Result<std::shared_ptr<const Atlas>>::failure(path + ": cannot be opened");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return read(text.str(), path, loader);
}

// The strict comparison keeps the earlier region when indices are equal. Frames 2, 0 and 1 of one
// name give frame 0, and a region without an index (-1) comes before them all.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    const AtlasRegion* best = nullptr;
    for (const AtlasRegion& region : regions_) {
        if (region.name == name && (best == nullptr || region.index < best->index)) {
            best = &region;
        }
    }
    return best;
}

}  // namespace maros

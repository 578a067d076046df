// rig RIG.rig.json PLAN_DIR RESOURCE_DIR RSVG_CONVERT
//
// Reads a character's rig description (with its body plan from PLAN_DIR) and writes, under
// RESOURCE_DIR at the rig's "out" path P: P.json (skeleton), P.atlas (atlas text) and P.png (its
// one page, rasterised from P.svg by rsvg-convert; the SVG is removed afterwards).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/rig/RigBuilder.h"
#include "tools/rig/RigDocument.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char ch : s) {
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return out + "'";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: rig RIG.rig.json PLAN_DIR RESOURCE_DIR RSVG_CONVERT\n");
        return 2;
    }
    auto loaded = maros::RigDocument::load(argv[1], argv[2]);
    if (!loaded.error.empty()) {
        std::fprintf(stderr, "rig: %s\n", loaded.error.c_str());
        return 1;
    }
    std::string outPath = loaded.rig.value("out", "");
    if (outPath.empty()) {
        std::fprintf(stderr, "rig: %s: no \"out\" path\n", argv[1]);
        return 1;
    }
    std::filesystem::path base = std::filesystem::path(argv[3]) / outPath;
    std::string pageName = base.filename().string() + ".png";
    maros::RigBuilder::Output built;
    try {
        built = maros::RigBuilder::build(loaded.rig, pageName);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type (a name where a number belongs, a short key).
        built.error = std::string("malformed value: ") + e.what();
    }
    if (!built.error.empty()) {
        std::fprintf(stderr, "rig: %s: %s\n", argv[1], built.error.c_str());
        return 1;
    }
    std::filesystem::create_directories(base.parent_path());
    std::filesystem::path svg = base.string() + ".svg";
    std::filesystem::path png = base.string() + ".png";
    if (!writeFile(base.string() + ".json", built.skeletonJson) ||
        !writeFile(base.string() + ".atlas", built.atlasText) || !writeFile(svg, built.pageSvg)) {
        std::fprintf(stderr, "rig: cannot write under %s\n", base.parent_path().c_str());
        return 1;
    }
    std::string command = quoted(argv[4]) + " -w " + std::to_string(built.pageWidth) + " -h " +
                          std::to_string(built.pageHeight) + " -o " + quoted(png.string()) + " " +
                          quoted(svg.string());
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "rig: rsvg-convert failed on %s\n", svg.c_str());
        return 1;
    }
    std::filesystem::remove(svg);
    return 0;
}

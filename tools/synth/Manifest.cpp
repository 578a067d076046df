/*
 * Turns the manifest text into checked entries, stopping at the first line that breaks a rule.
 * Loading reads a file whole, hands its text to the parser and puts the file name in front of any
 * message. Recipe names are kept as written and are not looked up here.
 */
#include "tools/synth/Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace maros {

std::variant<std::vector<Manifest::Entry>, std::string> Manifest::parse(const std::string& text) {
    std::vector<Entry> entries;
    std::set<std::string> paths;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // Without a '#', find gives npos and substr keeps the whole line.
        const auto hash = raw.find('#');
        std::istringstream fields(raw.substr(0, hash));
        std::string path, recipe, kind, extra;
        // Blank and comment-only lines are skipped but still counted, so reported numbers match
        // the file.
        if (!(fields >> path)) {
            continue;
        }
        const std::string where = "line " + std::to_string(line) + ": ";
        // Exactly three words are wanted: the fourth extraction has to fail.
        if (!(fields >> recipe >> kind) || (fields >> extra)) {
            return where + "expected \"path recipe kind\", found \"" + raw + "\"";
        }
        const auto parsed = RecipeBook::parseKind(kind);
        if (!parsed) {
            return where + "unknown kind \"" + kind + "\" (effect, voice, music or ambience)";
        }
        if (path.rfind("SFX/", 0) != 0 || path.size() < 8 ||
            path.substr(path.size() - 4) != ".mp3") {
            return where + "path \"" + path + "\" must lie under SFX/ and end in .mp3";
        }
        // The comparison is on exact text, so paths differing only in case count as different.
        if (!paths.insert(path).second) {
            return where + "path \"" + path + "\" is listed twice";
        }
        entries.push_back({path, recipe, *parsed, line});
    }
    return entries;
}

std::variant<std::vector<Manifest::Entry>, std::string> Manifest::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return "cannot read " + path;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto result = parse(text.str());
    if (auto* error = std::get_if<std::string>(&result)) {
        return path + ": " + *error;
    }
    return result;
}

}  // namespace maros

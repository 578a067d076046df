/*
 * Folds a character's JSON file and the chain of plans beneath it into one rig object, then fills
 * in its variables. load reads from the character down the chain but merges in reverse, so the
 * character's values win. The variables are merged along with everything else, which is why
 * substitution waits until the merge is complete: a plan's text then picks up the character's
 * values. Failures come back as text in Loaded::error.
 */
#include "tools/rig/RigDocument.h"

#include <fstream>
#include <sstream>

namespace maros {

namespace {

using Json = nlohmann::ordered_json;

bool readJson(const std::filesystem::path& file, Json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments turn off exceptions and allow comments in the file, so bad syntax
    // shows up as a discarded value.
    out = Json::parse(text.str(), nullptr, false, true);
    if (out.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    if (!out.is_object()) {
        error = file.string() + ": a rig description is a JSON object";
        return false;
    }
    return true;
}

void substituteAll(Json& node, const Json& vars) {
    if (node.is_string()) {
        node = RigDocument::substitute(node.get<std::string>(), vars);
    } else if (node.is_structured()) {
        // For an object this visits the values only; a "{name}" in a key stays as written.
        for (auto& child : node) {
            substituteAll(child, vars);
        }
    }
}

}  // namespace

std::string RigDocument::substitute(const std::string& text, const Json& vars) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t close = text.find('}', i + 1);
            if (close != std::string::npos) {
                std::string key = text.substr(i + 1, close - i - 1);
                auto found = vars.find(key);
                if (found != vars.end()) {
                    out += found->is_string() ? found->get<std::string>() : found->dump();
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unknown key only the brace is copied, so in "{a{skin}" the inner "{skin}" is
        // still replaced.
        out += text[i++];
    }
    return out;
}

RigDocument::Loaded RigDocument::load(const std::filesystem::path& file,
                                      const std::filesystem::path& planDir) {
    Loaded result;
    Json own;
    if (!readJson(file, own, result.error)) {
        return result;
    }
    // Plans below, the character on top; a plan chain longer than a few links is a loop.
    std::vector<Json> layers{own};
    while (layers.back().contains("plan")) {
        // The character counts as a layer, so up to eight plans may lie beneath it.
        if (layers.size() > 8) {
            result.error = file.string() + ": plans name each other in a loop";
            return result;
        }
        Json plan;
        std::string name = layers.back()["plan"].get<std::string>();
        if (!readJson(planDir / (name + ".json"), plan, result.error)) {
            return result;
        }
        layers.push_back(std::move(plan));
    }
    Json merged = Json::object();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        merged.merge_patch(*it);
    }
    merged.erase("plan");
    Json vars = merged.value("vars", Json::object());
    // Variables may refer to variables of the plan ("{skin}" in a character's "skinShade").
    for (int pass = 0; pass < 3; ++pass) {
        // Inserted text is not scanned again within a pass, so nested references need several; the
        // fixed count also stops a variable that names itself.
        substituteAll(vars, vars);
    }
    merged.erase("vars");
    substituteAll(merged, vars);
    result.rig = std::move(merged);
    return result;
}

}  // namespace maros

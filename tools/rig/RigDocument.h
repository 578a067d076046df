#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace maros {

// A character's rig description with its body plan folded in: the plan is read first and the
// character's own file is laid over it as a JSON merge patch (objects merge key by key, a null
// removes, any other value replaces). Then every "{name}" in a string is replaced by the value
// of "vars" of that name, so a plan's parts and events take each character's colours and voice.
class RigDocument {
  public:
    struct Loaded {
        nlohmann::ordered_json rig;  // empty when error is set
        std::string error;
    };

    // Plans are looked up as planDir / (plan name + ".json"). A plan may itself name a plan.
    static Loaded load(const std::filesystem::path& file, const std::filesystem::path& planDir);

    // Replaces "{key}" by vars[key] in text; unknown keys are left as they are.
    static std::string substitute(const std::string& text, const nlohmann::ordered_json& vars);
};

}  // namespace maros

/*
 * Writes a favourite card as a JSON object of six strings and reads it back, putting blanks where
 * a value does not fit.
 */
#include "shell/FavouriteEntry.h"

namespace maros {

namespace {
std::string text(const nlohmann::ordered_json& value, const char* key) {
    auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

nlohmann::ordered_json FavouriteEntry::toJson() const {
    nlohmann::ordered_json value = nlohmann::ordered_json::object();
    value["category"] = category;
    value["FRONT"] = FRONT;
    value["BACK"] = BACK;
    value["WRONG1"] = WRONG1;
    value["WRONG2"] = WRONG2;
    value["WRONG3"] = WRONG3;
    return value;
}

FavouriteEntry FavouriteEntry::fromJson(const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        return {};
    }
    // The values fill the struct by position, so this order must match the order of its fields.
    return {text(value, "category"), text(value, "FRONT"),  text(value, "BACK"),
            text(value, "WRONG1"),   text(value, "WRONG2"), text(value, "WRONG3")};
}

}  // namespace maros

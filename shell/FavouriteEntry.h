#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace maros {

// One favourite card of kiniiri.json. Its identity is (FRONT, BACK, category).
struct FavouriteEntry {
    std::string category;  // category key of the study screen it was marked on
    std::string FRONT;     // the question
    std::string BACK;      // the right answer
    std::string WRONG1;
    std::string WRONG2;
    std::string WRONG3;

    bool sameCard(const FavouriteEntry& other) const {
        return FRONT == other.FRONT && BACK == other.BACK && category == other.category;
    }

    nlohmann::ordered_json toJson() const;
    // Missing or non-string keys read as "".
    static FavouriteEntry fromJson(const nlohmann::ordered_json& value);
};

}  // namespace maros

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/SaveResult.h"
#include "shell/FavouriteEntry.h"

namespace maros {

class TableStorage;
struct TableFormat;

// The favourites, kiniiri.json: one object with exactly the keys u1, u2 and u3, each a list
// of entries in the order they were added. Slots are numbered 1 to 3; a slot out of range,
// or a list that is missing, reads as empty and changes nothing.
class FavouriteStore {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view fileName = "kiniiri.json";

    static std::string listKey(int slot);  // "u" + slot

    static Json emptyFavourites();
    static std::optional<Json> load(const TableStorage& storage);
    // The stored table; when absent, three empty lists, saved at once.
    static Json loadOrCreate(const TableStorage& storage);
    // The file's name, fresh table and completion, for its owner (StoredTable).
    static TableFormat format();
    static SaveResult save(const TableStorage& storage, const Json& favourites);

    static std::vector<FavouriteEntry> entries(const Json& favourites, int slot);
    // The slot's entries whose category is the given key, in stored order.
    static std::vector<FavouriteEntry> entries(const Json& favourites, int slot,
                                               std::string_view category);
    static bool contains(const Json& favourites, int slot, const FavouriteEntry& entry);
    // Appends at the end of the slot's list.
    static void add(Json& favourites, int slot, const FavouriteEntry& entry);
    // Removes every entry of the slot with the same identity; returns how many went.
    static std::size_t remove(Json& favourites, int slot, const FavouriteEntry& entry);
    static void clear(Json& favourites, int slot);
};

}  // namespace maros

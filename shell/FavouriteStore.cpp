/*
 * Keeps each slot's favourite cards as a JSON array under the keys u1 to u3 of one table. Adding
 * and removing go through list(), which makes the array when needed, while entries() reads without
 * changing the table and returns copies that contains() then searches. These work on the table in
 * memory; save() is what writes it to the storage.
 */
#include "shell/FavouriteStore.h"

#include "engine/core/Log.h"
#include "engine/storage/TableStorage.h"
#include "shell/StoredTable.h"

namespace maros {

namespace {

constexpr int slotCount = 3;

bool validSlot(int slot) {
    return slot >= 1 && slot <= slotCount;
}

// The slot's list, made when missing; nullptr for a slot out of range. An empty list may
// have been stored as {} and is read as [].
FavouriteStore::Json* list(FavouriteStore::Json& favourites, int slot) {
    if (!validSlot(slot) || !favourites.is_object()) {
        return nullptr;
    }
    // A missing key is inserted as null by this lookup, and the branch below turns that null into
    // an empty list.
    auto& value = favourites[FavouriteStore::listKey(slot)];
    if (!value.is_array()) {
        // A number, a string or a filled object is left as it is: with 5 stored under u2, add()
        // stores nothing for slot 2 and remove() returns 0.
        if (!value.is_null() && !value.empty()) {
            return nullptr;  // not ours to overwrite
        }
        value = FavouriteStore::Json::array();
    }
    return &value;
}

}  // namespace

std::string FavouriteStore::listKey(int slot) {
    return "u" + std::to_string(slot);
}

FavouriteStore::Json FavouriteStore::emptyFavourites() {
    Json favourites = Json::object();
    for (int slot = 1; slot <= slotCount; ++slot) {
        favourites[listKey(slot)] = Json::array();
    }
    return favourites;
}

std::optional<FavouriteStore::Json> FavouriteStore::load(const TableStorage& storage) {
    return storage.load(fileName);
}

TableFormat FavouriteStore::format() {
    return {fileName, &emptyFavourites, nullptr};
}

FavouriteStore::Json FavouriteStore::loadOrCreate(const TableStorage& storage) {
    return maros::loadOrCreate(storage, format());
}

SaveResult FavouriteStore::save(const TableStorage& storage, const Json& favourites) {
    return storage.save(fileName, favourites);
}

std::vector<FavouriteEntry> FavouriteStore::entries(const Json& favourites, int slot) {
    std::vector<FavouriteEntry> result;
    if (!validSlot(slot) || !favourites.is_object()) {
        return result;
    }
    auto it = favourites.find(listKey(slot));
    if (it == favourites.end() || !it->is_array()) {
        return result;
    }
    for (const auto& value : *it) {
        result.push_back(FavouriteEntry::fromJson(value));
    }
    return result;
}

std::vector<FavouriteEntry> FavouriteStore::entries(const Json& favourites, int slot,
                                                    std::string_view category) {
    std::vector<FavouriteEntry> result;
    for (auto& entry : entries(favourites, slot)) {
        if (entry.category == category) {
            result.push_back(std::move(entry));
        }
    }
    return result;
}

bool FavouriteStore::contains(const Json& favourites, int slot, const FavouriteEntry& entry) {
    for (const auto& stored : entries(favourites, slot)) {
        if (stored.sameCard(entry)) {
            return true;
        }
    }
    return false;
}

// The list is not searched first, so adding the same card twice stores two entries.
void FavouriteStore::add(Json& favourites, int slot, const FavouriteEntry& entry) {
    if (Json* entries = list(favourites, slot)) {
        entries->push_back(entry.toJson());
    }
}

// Drops every entry with the same question, right answer and category, so a card stored twice
// gives 2. The wrong answers play no part in the match.
std::size_t FavouriteStore::remove(Json& favourites, int slot, const FavouriteEntry& entry) {
    Json* entries = list(favourites, slot);
    if (!entries) {
        return 0;
    }
    Json kept = Json::array();
    std::size_t removed = 0;
    for (auto& value : *entries) {
        if (FavouriteEntry::fromJson(value).sameCard(entry)) {
            ++removed;
        } else {
            // The comparison used a copy made by fromJson, so the value can be moved out now; the
            // old array is replaced after the loop.
            kept.push_back(std::move(value));
        }
    }
    *entries = std::move(kept);
    return removed;
}

// Replaces whatever the slot holds, even a value that list() refuses to touch, and creates the key
// when it is missing.
void FavouriteStore::clear(Json& favourites, int slot) {
    if (validSlot(slot) && favourites.is_object()) {
        favourites[listKey(slot)] = Json::array();
    }
}

}  // namespace maros

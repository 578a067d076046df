/*
 * Keeps the save slots as one JSON object with a record per slot, and reads it defensively because
 * a stored file may lack keys or hold values of the wrong kind. completed() fills each record from
 * the empty model, then settles its used flag from the stored original. The reading methods fall
 * back to a default when a value is missing or unreadable. count(), raiseStars() and noteEnemy()
 * change the JSON in memory only, so their caller has to save the store.
 */
#include "shell/UserStore.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/TableStorage.h"
#include "shell/StoredTable.h"

namespace maros {

namespace {

// World 3 and stage 2 lead to record["sc3"]["s2"], the path on which the star methods read and
// write.
std::string worldKey(int world) {
    return "sc" + std::to_string(world);
}

std::string stageKey(int stage) {
    return "s" + std::to_string(stage);
}

bool inRange(int value, int last) {
    return value >= 1 && value <= last;
}

// A stored number as a whole int: an integer in range, or a float with no fraction in range.
// Anything else (a fraction, a number beyond int, a string, ...) is no stored number.
std::optional<int> wholeNumber(const UserStore::Json& value) {
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    // Unsigned values are tested first because is_number_integer() is true for them too, and one
    // beyond the int64 range would be misread by the signed branch.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(high) ? std::optional<int>(static_cast<int>(n))
                                                     : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= low && n <= high ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is checked before the cast, since converting a double outside int is
        // undefined. 3.0 gives 3, while 3.5 gives nothing because its floor is 3.
        if (std::isfinite(d) && std::floor(d) == d && d >= low && d <= high) {
            return static_cast<int>(d);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string UserStore::userKey(int slot) {
    return "user" + std::to_string(slot);
}

// This record is both the content of a free slot and the model for complete(), so a key added here
// also appears in older records when they are loaded.
UserStore::Json UserStore::emptyRecord() {
    Json record = Json::object();
    record["name"] = std::string(emptyName);
    record["sex"] = 0;
    for (int world = 1; world <= worldCount; ++world) {
        Json stars = Json::object();
        for (int stage = 1; stage <= stageCount; ++stage) {
            stars[stageKey(stage)] = 0;
        }
        record[worldKey(world)] = stars;
    }
    record["statistics"] = Json::object();
    record["record"] = 0;
    record["intro"] = 0;
    return record;
}

UserStore::Json UserStore::emptyStore() {
    Json store = Json::object();
    for (int slot = 1; slot <= slotCount; ++slot) {
        store[userKey(slot)] = emptyRecord();
    }
    return store;
}

UserStore::Json UserStore::newUser(std::string_view name, int sex) {
    Json record = emptyRecord();
    record["name"] = std::string(name);
    record["sex"] = sex;
    // isUsed() looks for this 1; with the 0 from emptyRecord() the new user's slot would still
    // count as free.
    record["record"] = 1;
    return record;
}

std::optional<UserStore::Json> UserStore::load(const TableStorage& storage) {
    auto stored = storage.load(fileName);
    // Only an object is completed: completed() would turn anything else into a store of empty
    // slots and hide from the caller what was read.
    if (stored && stored->is_object()) {
        return completed(*stored);
    }
    return stored;
}

namespace {

// Fills `value` from `model`: objects key by key (recursively), anything else by kind.
void complete(UserStore::Json& value, const UserStore::Json& model) {
    if (model.is_object()) {
        if (!value.is_object()) {
            // An empty list where an empty object belongs holds nothing to keep.
            if (!(value.is_array() && value.empty()) && !value.is_null()) {
                logWarning("users.json: a ", value.type_name(), " stood where an object belongs");
            }
            value = model;
            return;
        }
        // The loop follows the model's keys, so extra keys in the stored value are kept. Stars
        // stored as {"s1": 2} keep the 2 and gain the other stages with 0.
        for (const auto& [key, part] : model.items()) {
            auto it = value.find(key);
            if (it == value.end()) {
                value[key] = part;
            } else if (!part.is_object() || !part.empty()) {
                complete(*it, part);
            } else if (!it->is_object()) {
                *it = part;  // statistics: an object of counters, whatever it holds
            }
        }
        return;
    }
    // Against a number in the model, 2 and 2.0 are kept as stored, while 2.5, "2" and true are
    // replaced by the model's value.
    const bool sameKind = (model.is_number() && wholeNumber(value).has_value()) ||
                          (model.is_string() && value.is_string());
    if (!sameKind) {
        value = model;
    }
}

// Expects a completed record, in which an unreadable name has already become emptyName. A single
// key in statistics is enough to count as progress, even if its value is 0.
bool holdsProgress(const UserStore::Json& record) {
    if (UserStore::name(record) != UserStore::emptyName) {
        return true;
    }
    for (int world = 1; world <= UserStore::worldCount; ++world) {
        if (UserStore::starSum(record, world) > 0) {
            return true;
        }
    }
    auto statistics = record.find("statistics");
    return statistics != record.end() && statistics->is_object() && !statistics->empty();
}

// The slot's `record` flag as the completed record keeps it: 0 or 1 as stored; a flag that
// cannot be read (of another kind, or another number) marks the slot used, as does a missing
// flag on a record that holds a name, stars or counters. A used slot is never offered for a
// new user, so nothing stored is overwritten without the delete confirmation.
void completeRecordFlag(UserStore::Json& record, const UserStore::Json& stored) {
    auto it = stored.is_object() ? stored.find("record") : stored.end();
    const bool present = stored.is_object() && it != stored.end();
    const std::optional<int> flag = present ? wholeNumber(*it) : std::nullopt;
    if (flag == 0 || flag == 1) {
        return;
    }
    if (present) {
        logWarning("users.json: the record flag ", it->dump(),
                   " cannot be read; the slot counts as used");
    }
    // The condition groups as (present or progress) ? 1 : 0. A stored flag of 7 gives 1, a missing
    // flag beside 3 stars gives 1, and a missing flag on an empty record gives 0.
    record["record"] = present || holdsProgress(record) ? 1 : 0;
    auto name = stored.is_object() ? stored.find("name") : stored.end();
    // complete() has put emptyName where no name could be read; a used slot gets the unnamed label
    // instead, while a stored string is left as it is.
    if (record["record"] == 1 &&
        (!stored.is_object() || name == stored.end() || !name->is_string())) {
        record["name"] = std::string(UserStore::unnamed);
    }
}

}  // namespace

UserStore::Json UserStore::completed(const Json& store) {
    Json result = store.is_object() ? store : Json::object();
    for (int slot = 1; slot <= slotCount; ++slot) {
        // A missing slot is created here as null, which complete() replaces with an empty record
        // without a warning; its flag then stays 0.
        UserStore::Json& record = result[userKey(slot)];
        // The copy must be taken before complete() runs: a flag such as "yes" is already 0 in the
        // record afterwards, and the slot would wrongly look free.
        const UserStore::Json stored = record;
        complete(record, emptyRecord());
        completeRecordFlag(record, stored);
    }
    return result;
}

TableFormat UserStore::format() {
    return {fileName, &emptyStore, &completed};
}

UserStore::Json UserStore::loadOrCreate(const TableStorage& storage) {
    // The qualification is needed because inside the class the member of the same name hides the
    // free function.
    return maros::loadOrCreate(storage, format());
}

SaveResult UserStore::save(const TableStorage& storage, const Json& store) {
    return storage.save(fileName, store);
}

// The pointer leads into the store itself and lasts only while that element stays in place. Null
// covers a slot out of range, a missing record and one that is no object.
const UserStore::Json* UserStore::record(const Json& store, int slot) {
    if (!inRange(slot, slotCount) || !store.is_object()) {
        return nullptr;
    }
    auto it = store.find(userKey(slot));
    if (it == store.end() || !it->is_object()) {
        return nullptr;
    }
    return &*it;
}

UserStore::Json* UserStore::record(Json& store, int slot) {
    // The cast to const selects the other overload; without it this function would call itself
    // forever. Casting the result back is valid because the store passed in is not const.
    return const_cast<Json*>(record(static_cast<const Json&>(store), slot));
}

std::string UserStore::name(const Json& record) {
    auto it = record.find("name");
    if (it == record.end() || !it->is_string()) {
        return std::string(emptyName);
    }
    return it->get<std::string>();
}

int UserStore::intField(const Json& record, std::string_view key, int fallback) {
    if (!record.is_object()) {
        return fallback;
    }
    auto it = record.find(key);
    if (it == record.end()) {
        return fallback;
    }
    return wholeNumber(*it).value_or(fallback);
}

bool UserStore::isUsed(const Json& record) {
    return intField(record, "record") == 1;
}

int UserStore::stars(const Json& record, int world, int stage) {
    if (!inRange(world, worldCount) || !inRange(stage, stageCount) || !record.is_object()) {
        return 0;
    }
    auto it = record.find(worldKey(world));
    if (it == record.end()) {
        return 0;
    }
    return intField(*it, stageKey(stage));
}

int UserStore::starSum(const Json& record, int world) {
    int sum = 0;
    for (int stage = 1; stage <= stageCount; ++stage) {
        sum += stars(record, world, stage);
    }
    return sum;
}

bool UserStore::isConquered(const Json& record, int world) {
    // Only the last stage decides: one star there is enough, whatever the earlier stages hold.
    return stars(record, world, stageCount) > 0;
}

// A sum of 11 gives 1, 12 to 17 give 2, and 18 or more gives 3. Even a sum of 0 gives 1, so the
// result does not tell whether the world was played.
int UserStore::countryStars(int starSum) {
    if (starSum >= 18) {
        return 3;
    }
    return starSum >= 12 ? 2 : 1;
}

int UserStore::count(Json& record, std::string_view counter) {
    auto& statistics = record["statistics"];
    // An empty statistics may have been stored as [] by another writer.
    if (!statistics.is_object()) {
        statistics = Json::object();
    }
    auto& value = statistics[std::string(counter)];
    // A counter that is no whole number in range starts again; one at the top stays there.
    const std::optional<int> stored = wholeNumber(value);
    // A new counter is null at this point, which wholeNumber() rejects, so its first count gives
    // 1. A stored 4 becomes 5 and -2 becomes 1; the maximum is kept because adding 1 would
    // overflow.
    const int next = !stored || *stored < 0                       ? 1
                     : *stored == std::numeric_limits<int>::max() ? *stored
                                                                  : *stored + 1;
    value = next;
    return next;
}

int UserStore::counter(const Json& record, std::string_view counter) {
    if (!record.is_object()) {
        return 0;
    }
    auto it = record.find("statistics");
    if (it == record.end()) {
        return 0;
    }
    return intField(*it, counter);
}

bool UserStore::raiseStars(Json& record, int world, int stage, int hitPoints) {
    if (!inRange(world, worldCount) || !inRange(stage, stageCount)) {
        return false;
    }
    // Stars only go up: with 2 stored, a result of 1 or 2 changes nothing and returns false, while
    // 3 is written and returns true, which tells the caller that there is something to save.
    if (hitPoints <= stars(record, world, stage)) {
        return false;
    }
    auto& worldStars = record[worldKey(world)];
    if (!worldStars.is_object()) {
        worldStars = Json::object();
    }
    worldStars[stageKey(stage)] = hitPoints;
    return true;
}

bool UserStore::noteEnemy(Json& record, int enemyId) {
    auto& statistics = record["statistics"];
    if (!statistics.is_object()) {
        statistics = Json::object();
    }
    // The enemies form a set whose members are object keys: id 12 is stored as "12": 1, and only
    // its first call returns true. The set shares statistics with the counters, so "enemies" must
    // not be used as a counter name; count() would replace the object with 1.
    auto& enemies = statistics["enemies"];
    if (!enemies.is_object()) {
        enemies = Json::object();
    }
    const std::string key = std::to_string(enemyId);
    if (enemies.contains(key)) {
        return false;
    }
    enemies[key] = 1;
    return true;
}

}  // namespace maros

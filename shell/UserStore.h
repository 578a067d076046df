#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/SaveResult.h"

namespace maros {

class TableStorage;
struct TableFormat;

// The user store, users.json: one object with exactly the keys user1, user2 and user3, each a
// user record (name, sex, sc1..sc6 with s1..s6, statistics, record, intro). Screens hold the
// whole table, change fields and save it whole at once after every change.
//
// Readers here never throw: a record that lacks a key, or holds a value of another type,
// reads as the empty record would (0 stars, no counters). Slots are numbered 1 to 3 and
// worlds and stages 1 to 6; out-of-range numbers read as 0 and change nothing.
class UserStore {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view fileName = "users.json";
    static constexpr std::string_view emptyName = "新規登録";
    // Shown for a used slot whose stored name cannot be read.
    static constexpr std::string_view unnamed = "（名前なし）";
    static constexpr int slotCount = 3;
    static constexpr int worldCount = 6;
    static constexpr int stageCount = 6;

    static std::string userKey(int slot);  // "user" + slot

    static Json emptyRecord();
    static Json emptyStore();
    // A newly created user: the name and hero given, record 1, no stars, no counters, intro 0.
    static Json newUser(std::string_view name, int sex);

    // The stored table, completed (see completed); nothing when the file is absent (or was
    // damaged and moved aside).
    static std::optional<Json> load(const TableStorage& storage);
    // The store with every slot present and every record completed from the empty record:
    // a key that is missing, or whose value is of the wrong kind, takes the empty record's
    // value; keys the app does not know are kept. A hand-edited file thus never breaks a
    // screen, and nothing that was stored is lost.
    static Json completed(const Json& store);
    // The stored table; when absent, three empty records, saved at once.
    static Json loadOrCreate(const TableStorage& storage);
    // The file's name, fresh table and completion, for its owner (StoredTable).
    static TableFormat format();
    static SaveResult save(const TableStorage& storage, const Json& store);

    // The record of a slot, or nullptr when the store has none (or slot is out of range).
    static const Json* record(const Json& store, int slot);
    static Json* record(Json& store, int slot);

    static std::string name(const Json& record);
    // A stored whole number; anything else (a fraction, a number beyond int, another kind, a
    // missing key) reads as the fallback.
    static int intField(const Json& record, std::string_view key, int fallback = 0);
    static bool isUsed(const Json& record);
    static int stars(const Json& record, int world, int stage);
    static int starSum(const Json& record, int world);
    // A world is conquered once its boss stage (s6) has stars.
    static bool isConquered(const Json& record, int world);
    // 3 for a sum of 18, 2 for 12 to 17, 1 below 12.
    static int countryStars(int starSum);

    // The counter rule: created as 1 when absent, else raised by 1; a counter at the top of the
    // range stays there, and one that is no whole number in range starts again at 1. A missing
    // or malformed statistics object is made anew first. Returns the counter's new value.
    static int count(Json& record, std::string_view counter);
    // A missing counter counts as 0.
    static int counter(const Json& record, std::string_view counter);
    // Stars are only raised: sets the stage's stars to hitPoints when greater than stored.
    // True when something changed (and so must be saved).
    static bool raiseStars(Json& record, int world, int stage, int hitPoints);
    // Notes an enemy id under statistics.enemies ("9": 1). True when the key was added.
    static bool noteEnemy(Json& record, int enemyId);
};

}  // namespace maros

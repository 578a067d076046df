/*
 * Checks a documents folder in three passes that append to one list of faults: the shape check
 * paired with each known file, then the app's own reader on the same files, then a scan of the
 * names in the folder. A file that does not exist is skipped by the first two passes. One bad file
 * can give several lines, since a fault never ends the check. The scan comes after the reader so
 * that it also sees what the reader leaves behind.
 */
#include "soak/StoredFiles.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/storage/TableStorage.h"
#include "shell/FavouriteEntry.h"
#include "shell/FavouriteStore.h"
#include "shell/UserStore.h"

namespace maros::soak {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The file parsed strictly (no comments, no trailing bytes), or a discarded value.
Json parseFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so bad text comes back as a discarded value, which
    // check() tests for. A file that cannot be opened gives empty text and ends the same way.
    return Json::parse(text.str(), nullptr, false);
}

void checkUsers(const Json& table, std::vector<std::string>& faults) {
    for (int slot = 1; slot <= UserStore::slotCount; ++slot) {
        const std::string key = UserStore::userKey(slot);
        // The key is looked for first, because indexing a const table needs it to exist.
        if (!table.contains(key) || !table[key].is_object()) {
            faults.push_back("users.json: " + key + " is not a record");
        }
    }
    if (UserStore::completed(table) != table) {
        faults.push_back("users.json: a record lacks a key or holds a value of another kind");
    }
}

void checkFavourites(const Json& table, std::vector<std::string>& faults) {
    for (int slot = 1; slot <= UserStore::slotCount; ++slot) {
        const std::string key = FavouriteStore::listKey(slot);
        if (!table.contains(key) || !table[key].is_array()) {
            faults.push_back("kiniiri.json: " + key + " is not a list");
            continue;
        }
        for (const Json& entry : table[key]) {
            // Every entry is an object of the six texts, so it writes back as it was read.
            if (FavouriteEntry::fromJson(entry).toJson() != entry) {
                faults.push_back("kiniiri.json: an entry of " + key + " does not read: " +
                                 entry.dump());
            }
        }
    }
}

void checkVolumes(const Json& table, std::vector<std::string>& faults) {
    for (const char* key : {"genvol", "musvol"}) {
        // Both volumes are optional, so a missing key is no fault.
        if (!table.contains(key)) {
            continue;
        }
        const Json& value = table[key];
        // The type is tested first, because get would throw on a text. 0 and 100 pass; -1, 101 and
        // 50.0 are faults, the last because a number with a decimal point does not parse as an
        // integer.
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() > 100) {
            faults.push_back(std::string("sounds.json: ") + key + " is " + value.dump() +
                             ", not a whole percent");
        }
    }
}

}  // namespace

std::vector<std::string> StoredFiles::check(const fs::path& documents) {
    std::vector<std::string> faults;
    struct File {
        const char* name;
        void (*shape)(const Json&, std::vector<std::string>&);
    };
    const File files[] = {{"users.json", checkUsers},
                          {"kiniiri.json", checkFavourites},
                          {"sounds.json", checkVolumes}};
    for (const File& file : files) {
        const fs::path path = documents / file.name;
        if (!fs::exists(path)) {
            continue;
        }
        const Json table = parseFile(path);
        // The shape checks look up values by key, so a file holding just [] stops here although it
        // parses.
        if (table.is_discarded() || !table.is_object()) {
            faults.push_back(std::string(file.name) + " is not a JSON object");
            continue;
        }
        file.shape(table, faults);
    }
    // The app's own reader takes each file as it is. It runs last: on a damaged file it would
    // move it aside, which the checks above must see first.
    const TableStorage storage(documents);
    for (const File& file : files) {
        if (!fs::exists(documents / file.name)) {
            continue;
        }
        const auto load = storage.loadWithStatus(file.name);
        // A message counts as a fault even when a table was loaded.
        if (!load.table || !load.message.empty()) {
            faults.push_back(std::string(file.name) + ": the app's reader says: " + load.message);
        }
    }
    for (const auto& entry : fs::directory_iterator(documents)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") || name.find(".damaged-") != std::string::npos) {
            faults.push_back("left in the documents folder: " + name);
        }
    }
    return faults;
}

}  // namespace maros::soak

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/SaveResult.h"

namespace maros {

class TableStorage;

// A stored file's format: its name, the table a fresh install starts with, and how a stored
// table is completed when read (keys a hand-edited file lacks; nothing when null).
struct TableFormat {
    std::string_view fileName;
    nlohmann::ordered_json (*empty)() = nullptr;
    nlohmann::ordered_json (*complete)(const nlohmann::ordered_json&) = nullptr;
};

// The stored table of `format`, completed. A file that cannot be read, or that holds valid JSON
// but no object, is damaged: the storage sets it aside and gives its previous generation when
// there is a good one. With no table at all, the empty table, saved at once. `notice`, when
// given, receives what the player should be told of a damaged file ("" when nothing).
// The shape every stored file of the app has: one JSON object. Valid JSON of another kind is
// as damaged as broken JSON and is set aside when loaded through this check.
bool isObjectTable(const nlohmann::ordered_json& table);

struct StoredNotice {
    std::string message;    // for the log; "" when the file was read as it was
    bool restored = false;  // the previous generation was taken
};
nlohmann::ordered_json loadOrCreate(const TableStorage& storage, const TableFormat& format,
                                    StoredNotice* notice = nullptr);

// The one owner of a stored file for the whole run: every screen reads and changes the same
// table and saves it through save(), so no screen holds a copy of the file that could
// overwrite what another saved. The table is read at the first call of table() (the
// save-slot screen's first show) and written whole by every save.
class StoredTable {
  public:
    using Json = nlohmann::ordered_json;

    // Called with the file's name and the failure whenever a save fails.
    using FailureListener = std::function<void(std::string_view fileName, const SaveResult&)>;

    StoredTable(const TableStorage& storage, TableFormat format);
    void setFailureListener(FailureListener listener) { onFailure_ = std::move(listener); }
    // Called once, at the first read, when the file was damaged (set aside, maybe restored
    // from its previous generation), with a sentence for the log.
    using NoticeListener = std::function<void(std::string_view fileName, const StoredNotice&)>;
    void setNoticeListener(NoticeListener listener) { onNotice_ = std::move(listener); }

    Json& table();
    // Writes the whole table; a failure is logged with the file's name and returned.
    SaveResult save();
    // Sets the table and saves it.
    SaveResult replace(Json table);

    std::string_view fileName() const { return format_.fileName; }

  private:
    const TableStorage& storage_;
    TableFormat format_;
    std::optional<Json> table_;
    FailureListener onFailure_;
    NoticeListener onNotice_;
};

}  // namespace maros

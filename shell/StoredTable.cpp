/*
 * Reads a stored JSON file on first use, keeps the table in memory and writes it back whole on
 * each save. save() fetches the table through table(), so a save before any read loads the file
 * first instead of writing nothing.
 */
#include "shell/StoredTable.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/TableStorage.h"

namespace maros {

bool isObjectTable(const nlohmann::ordered_json& table) {
    return table.is_object();
}

nlohmann::ordered_json loadOrCreate(const TableStorage& storage, const TableFormat& format,
                                    StoredNotice* notice) {
    // Valid JSON that is no object of records is as unreadable as broken JSON: it is set aside.
    TableLoad<nlohmann::ordered_json> loaded =
        storage.loadWithStatus(format.fileName, &isObjectTable);
    if (notice != nullptr) {
        *notice = {loaded.message, loaded.restoredFromPrevious};
    }
    if (loaded.table) {
        return format.complete != nullptr ? format.complete(*loaded.table) : *loaded.table;
    }
    // A failed first save is only logged, and the caller still gets the fresh table to work with
    // in memory.
    nlohmann::ordered_json fresh = format.empty();
    if (auto saved = storage.save(format.fileName, fresh); !saved) {
        logError(format.fileName, " could not be created: ", saved.message);
    }
    return fresh;
}

StoredTable::StoredTable(const TableStorage& storage, TableFormat format)
    : storage_(storage), format_(format) {}

StoredTable::Json& StoredTable::table() {
    if (!table_) {
        StoredNotice notice;
        table_ = loadOrCreate(storage_, format_, &notice);
        // The listener runs after table_ is filled, so calling table() from it returns the loaded
        // table instead of starting a second read.
        if (!notice.message.empty() && onNotice_) {
            onNotice_(format_.fileName, notice);
        }
    }
    return *table_;
}

SaveResult StoredTable::save() {
    SaveResult saved = storage_.save(format_.fileName, table());
    if (!saved) {
        logError(format_.fileName, " not saved: ", saved.message);
        if (onFailure_) {
            onFailure_(format_.fileName, saved);
        }
    }
    return saved;
}

SaveResult StoredTable::replace(Json table) {
    // Setting table_ first keeps save() from reading the file; if the write fails, the new table
    // still stays in memory.
    table_ = std::move(table);
    return save();
}

}  // namespace maros

#include "shell/StoredTable.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/TableStorage.h"

namespace maros {

nlohmann::ordered_json loadOrCreate(const TableStorage& storage, const TableFormat& format) {
    if (auto stored = storage.load(format.fileName)) {
        if (stored->is_object()) {
            return format.complete != nullptr ? format.complete(*stored) : *stored;
        }
        logError(format.fileName, " holds no object; it reads as a fresh one");
        return format.empty();
    }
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
        table_ = loadOrCreate(storage_, format_);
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
    table_ = std::move(table);
    return save();
}

}  // namespace maros

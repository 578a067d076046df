#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/SaveResult.h"

namespace maros {

// Named JSON tables ("users.json", "kiniiri.json", ...) in one documents folder. Tables keep
// the key order of the file (ordered_json) and are read and written whole.
//
// Names are plain file names: no folder part, not empty, not "." or "..", no "/" or "\\", no
// NUL. A call with any other name does nothing, logs an error and fails.
class TableStorage {
  public:
    // The folder must exist; the engine passes SDL_GetPrefPath's folder or --documents.
    explicit TableStorage(std::filesystem::path documentsFolder);

    // The table, or nothing when the file is absent or unreadable. A file that exists but is
    // not JSON is first moved aside to "<name>.damaged-<n>" (n the first free number), so its
    // bytes are kept, and the log says where it went.
    std::optional<nlohmann::ordered_json> load(std::string_view name) const;

    // Writes the whole table to a temporary file in the same folder, then renames it over the
    // old file, so a crash leaves either the old file or the new one, never half of one.
    SaveResult save(std::string_view name, const nlohmann::ordered_json& table) const;

    bool exists(std::string_view name) const;

    static bool isPlainName(std::string_view name);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace maros

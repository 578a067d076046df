#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/storage/SaveResult.h"

namespace maros {

// What a load found besides the table, for the app to tell the player once (the load that
// restores a table also puts it back, so the next load finds nothing to report).
template <class Json>
struct TableLoad {
    // Nothing when the file is absent, or damaged with no good previous generation.
    std::optional<Json> table;
    // The file was damaged (or gone while its previous generation was there): the table is
    // the previous generation, which has been written back as the file.
    bool restoredFromPrevious = false;
    // Where the damaged file was moved; empty when nothing was moved.
    std::filesystem::path damagedMovedTo;
    // One sentence for the log or an alert; empty when the file was read as it was.
    std::string message;
};

// Named JSON tables ("users.json", "kiniiri.json", ...) in one documents folder, read and
// written whole.
//
// Generations: before each save replaces a file that reads well, its bytes are kept as
// "<name>.previous" (written through the same temporary-and-rename path). A file that exists
// but does not read (not JSON, not UTF-8, nested deeper than jsonDepthLimit, a number beyond
// a double), or cannot be read at all (a file without read permission), is moved aside to
// "<name>.damaged-<n>" (the first free n; another free name when those run out: nothing set
// aside is ever overwritten), and the previous generation takes its place. A directory in the
// file's place is left there, read as absent; saves fail while it stands. Temporary files ("*.tmp")
// left by a process killed while saving are removed when the storage is made.
//
// Two kinds of table: load and save keep the file's key order (ordered_json); loadSorted and
// saveSorted give objects as sorted maps (nlohmann::json) with O(log n) lookups, for tables whose
// key order does not matter. Both read in time linear in the file.
//
// Names are plain file names: no folder part, not empty, not "." or "..", no "/" or "\\", no
// NUL. A call with any other name does nothing, logs an error and fails. A table name should
// not end in ".previous", ".tmp" or ".damaged-<n>", the names of the files kept beside it.
class TableStorage {
  public:
    // The folder must exist; the engine passes SDL_GetPrefPath's folder or --documents.
    explicit TableStorage(std::filesystem::path documentsFolder);

    // The table, or nothing when the file is absent or unreadable (see the class comment).
    std::optional<nlohmann::ordered_json> load(std::string_view name) const;
    // The same, with what was found besides the table.
    TableLoad<nlohmann::ordered_json> loadWithStatus(std::string_view name) const;
    // The same for a table of a known shape: JSON that wellFormed refuses counts as damaged
    // (moved aside; the previous generation, if well formed, takes its place).
    TableLoad<nlohmann::ordered_json> loadWithStatus(
        std::string_view name,
        const std::function<bool(const nlohmann::ordered_json&)>& wellFormed) const;

    std::optional<nlohmann::json> loadSorted(std::string_view name) const;
    TableLoad<nlohmann::json> loadSortedWithStatus(std::string_view name) const;

    // Writes the whole table to a temporary file in the same folder, then renames it over the
    // old file, so a crash leaves either the old file or the new one, never half of one. A
    // failure (a string that is not UTF-8, a folder that cannot be written, a directory where
    // the file or its temporary file should be) leaves the old file and says why. Once the file
    // holds the new bytes, an info line "storage: saved NAME (N bytes, fnv1a64 HASH)" is
    // logged (also when a load puts the previous generation back), so that a tool reading the
    // log knows which generation is on the disk.
    SaveResult save(std::string_view name, const nlohmann::ordered_json& table) const;
    SaveResult saveSorted(std::string_view name, const nlohmann::json& table) const;

    bool exists(std::string_view name) const;

    static bool isPlainName(std::string_view name);
    // "<name>.previous", the file that holds the previous generation of a table.
    static std::string previousName(std::string_view name);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    template <class Json>
    TableLoad<Json> loadAs(std::string_view name,
                           const std::function<bool(const Json&)>& wellFormed = {}) const;
    template <class Json>
    SaveResult saveAs(std::string_view name, const Json& table) const;
    // Keeps the previous generation, then replaces the file; the name is plain.
    SaveResult saveText(std::string_view name, const std::string& text) const;

    std::filesystem::path folder_;
};

}  // namespace maros

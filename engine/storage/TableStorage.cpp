#include "engine/storage/TableStorage.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/FileWrite.h"
#include "engine/storage/JsonParse.h"

namespace maros {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporarySuffix = ".tmp";

// Names are UTF-8; going through char8_t keeps them UTF-8 on every platform's path encoding.
fs::path utf8Path(std::string_view name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string display(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool isFree(const fs::path& candidate) {
    std::error_code ec;
    return !fs::exists(fs::symlink_status(candidate, ec));
}

// A free name beside the file to keep damaged bytes under: "<name>.damaged-<n>" with the first
// free n up to a bound, then names made unique by the time and a counter. Nothing when even
// those are all taken (a folder that cannot be listed, in practice).
std::optional<fs::path> freeAsideName(const fs::path& folder, std::string_view name) {
    constexpr int numbered = 10000;
    const std::string stem = std::string(name) + ".damaged-";
    for (int n = 1; n <= numbered; ++n) {
        fs::path candidate = folder / utf8Path(stem + std::to_string(n));
        if (isFree(candidate)) {
            return candidate;
        }
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    for (int k = 1; k <= numbered; ++k) {
        fs::path candidate = folder / utf8Path(stem + stamp + "-" + std::to_string(k));
        if (isFree(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

enum class FileState { Absent, Unreadable, Read };

// The file's bytes; Unreadable for something that is not a regular file or cannot be read.
FileState readFile(const fs::path& path, std::string& bytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        return FileState::Absent;
    }
    if (!fs::is_regular_file(status)) {
        return FileState::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return FileState::Unreadable;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? FileState::Unreadable : FileState::Read;
}

// Moves damaged bytes aside; the new path, or empty when they could not be moved.
fs::path moveAside(const fs::path& folder, std::string_view name, const fs::path& path,
                   const std::string& why) {
    const std::optional<fs::path> aside = freeAsideName(folder, name);
    if (!aside) {
        logError("storage: ", why, "; no free name was left to move ", display(path), " aside");
        return {};
    }
    std::error_code ec;
    fs::rename(path, *aside, ec);
    if (ec) {
        logError("storage: ", why, "; ", display(path), " could not be moved aside to ",
                 display(*aside), " (", ec.message(), ")");
        return {};
    }
    logWarning("storage: ", why, "; moved aside to ", display(*aside));
    return *aside;
}

// FNV-1a, 64 bits, of the bytes: named in the log line of every completed save, so that a tool
// watching the log can tell which generation of a file is on the disk.
std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Logged once the file holds the bytes (after the rename), never before.
void logSaved(std::string_view name, std::string_view bytes) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a64(bytes)));
    logInfo("storage: saved ", name, " (", bytes.size(), " bytes, fnv1a64 ", hash, ")");
}

template <class Json>
Result<Json> parseTable(std::string_view text, const std::string& source) {
    if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
        return parseOrderedJson(text, source);
    } else {
        return parseSortedJson(text, source);
    }
}

}  // namespace

TableStorage::TableStorage(fs::path documentsFolder) : folder_(std::move(documentsFolder)) {
    // A temporary file is only ever complete once it has been renamed; one still here was left
    // by a process that ended while saving, and the file it was to replace is still whole.
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = display(it->path().filename());
        if (file.size() > temporarySuffix.size() && file.ends_with(temporarySuffix) &&
            it->is_regular_file(ec)) {
            std::error_code removed;
            fs::remove(it->path(), removed);
            logWarning("storage: removed ", display(it->path()), ", left by an unfinished save");
        }
    }
}

bool TableStorage::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The explicit length 3 keeps the NUL in the set; without it the view would end before that
    // character.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string TableStorage::previousName(std::string_view name) {
    return std::string(name) + ".previous";
}

bool TableStorage::exists(std::string_view name) const {
    if (!isPlainName(name)) {
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(folder_ / utf8Path(name), ec);
}

template <class Json>
TableLoad<Json> TableStorage::loadAs(std::string_view name,
                                     const std::function<bool(const Json&)>& wellFormed) const {
    TableLoad<Json> result;
    if (!isPlainName(name)) {
        logError("storage: \"", name, "\" is not a plain file name; nothing loaded");
        return result;
    }
    const fs::path path = folder_ / utf8Path(name);
    std::string bytes;
    const FileState state = readFile(path, bytes);
    std::error_code ec;
    if (state == FileState::Unreadable && fs::is_directory(path, ec)) {
        // Not ours to move: a directory holds no table. Saves fail while it stands there.
        logError("storage: ", display(path), " is a directory; read as absent");
        return result;
    }
    // Found but not read: damaged bytes, or a file that cannot be read.
    const bool found = state != FileState::Absent;
    if (state == FileState::Unreadable) {
        // Its bytes may be whole: kept under a new name so that no save writes over them.
        result.damagedMovedTo =
            moveAside(folder_, name, path, concat("cannot read ", display(path)));
    }
    if (state == FileState::Read) {
        Result<Json> parsed = parseTable<Json>(bytes, display(path));
        if (parsed && wellFormed && !wellFormed(*parsed)) {
            parsed = Result<Json>::failure(concat(display(path), " is JSON of another shape"));
        }
        if (parsed) {
            result.table = std::move(*parsed);
            return result;
        }
        // Damaged: keep the bytes under a new name so that the next save cannot destroy them.
        result.damagedMovedTo = moveAside(folder_, name, path, parsed.error());
    }

    const fs::path previous = folder_ / utf8Path(previousName(name));
    std::string previousBytes;
    if (readFile(previous, previousBytes) != FileState::Read) {
        if (found) {
            result.message =
                concat(name, " could not be read and has no previous copy; ",
                       result.damagedMovedTo.empty()
                           ? std::string("it was left where it was")
                           : "it was kept as " + display(result.damagedMovedTo.filename()));
            logWarning("storage: ", result.message, "; read as absent");
        }
        return result;
    }
    Result<Json> restored = parseTable<Json>(previousBytes, display(previous));
    if (restored && wellFormed && !wellFormed(*restored)) {
        restored = Result<Json>::failure(concat(display(previous), " is JSON of another shape"));
    }
    if (!restored) {
        moveAside(folder_, previousName(name), previous, restored.error());
        if (found) {
            result.message = concat(name, " and its previous copy could not be read");
        }
        return result;
    }
    // Put the previous generation back as the file, so that the next start finds it whole.
    if (SaveResult put = replaceFileWhole(path, previousBytes, temporarySuffix); !put) {
        logError("storage: the previous copy of ", name, " could not be put back: ", put.message);
    } else {
        logSaved(name, previousBytes);
    }
    result.table = std::move(*restored);
    result.restoredFromPrevious = true;
    result.message = found ? concat(name, " could not be read; its previous copy was restored",
                                    result.damagedMovedTo.empty()
                                        ? std::string()
                                        : " and the damaged file kept as " +
                                              display(result.damagedMovedTo.filename()))
                           : concat(name, " was missing; its previous copy was restored");
    logWarning("storage: ", result.message);
    return result;
}

std::optional<nlohmann::ordered_json> TableStorage::load(std::string_view name) const {
    return loadAs<nlohmann::ordered_json>(name).table;
}

TableLoad<nlohmann::ordered_json> TableStorage::loadWithStatus(std::string_view name) const {
    return loadAs<nlohmann::ordered_json>(name);
}

TableLoad<nlohmann::ordered_json> TableStorage::loadWithStatus(
    std::string_view name,
    const std::function<bool(const nlohmann::ordered_json&)>& wellFormed) const {
    return loadAs<nlohmann::ordered_json>(name, wellFormed);
}

std::optional<nlohmann::json> TableStorage::loadSorted(std::string_view name) const {
    return loadAs<nlohmann::json>(name).table;
}

TableLoad<nlohmann::json> TableStorage::loadSortedWithStatus(std::string_view name) const {
    return loadAs<nlohmann::json>(name);
}

template <class Json>
SaveResult TableStorage::saveAs(std::string_view name, const Json& table) const {
    if (!isPlainName(name)) {
        SaveResult result{false, concat("\"", name, "\" is not a plain file name")};
        logError("storage: ", result.message, "; nothing saved");
        return result;
    }
    std::string text;
    try {
        text = table.dump();
    } catch (const std::exception& e) {
        // A string that is not UTF-8: nothing is written, so the old file stays whole.
        SaveResult result{false, concat("cannot encode ", name, ": ", e.what())};
        logError("storage: ", result.message);
        return result;
    }
    return saveText(name, text);
}

SaveResult TableStorage::save(std::string_view name, const nlohmann::ordered_json& table) const {
    return saveAs(name, table);
}

SaveResult TableStorage::saveSorted(std::string_view name, const nlohmann::json& table) const {
    return saveAs(name, table);
}

SaveResult TableStorage::saveText(std::string_view name, const std::string& text) const {
    const fs::path path = folder_ / utf8Path(name);

    // Keep the generation about to be replaced, when it reads well; damaged bytes go aside.
    std::string current;
    const FileState state = readFile(path, current);
    std::error_code ec;
    if (state == FileState::Unreadable && !fs::is_directory(path, ec)) {
        // A file that cannot be read is never written over: its bytes are kept aside.
        moveAside(folder_, name, path, concat("cannot read ", display(path)));
    } else if (state == FileState::Read) {
        if (isAcceptableJson(current)) {
            const fs::path previous = folder_ / utf8Path(previousName(name));
            if (SaveResult kept = replaceFileWhole(previous, current, temporarySuffix); !kept) {
                logWarning("storage: the previous copy of ", name, " was not kept: ", kept.message);
            }
        } else {
            moveAside(folder_, name, path, concat(display(path), " could not be read"));
        }
    }

    SaveResult result = replaceFileWhole(path, text, temporarySuffix);
    if (!result) {
        logError("storage: ", result.message, "; ", display(path), " left as it was");
    } else {
        logSaved(name, text);
    }
    return result;
}

}  // namespace maros

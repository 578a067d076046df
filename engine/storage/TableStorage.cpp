/*
 * Loads and saves whole JSON tables as files in one folder. Both directions check the name first,
 * then report trouble through the return value and the log. load tells an absent file from a
 * damaged one and renames the damaged one out of the way; save encodes the table, writes it to a
 * temporary file and renames that over the target. No table is cached, so each load reads the disk
 * again.
 */
#include "engine/storage/TableStorage.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define MAROS_HAVE_FSYNC 1
#endif

#include "engine/core/Log.h"

namespace maros {

namespace fs = std::filesystem;

namespace {

// Names are UTF-8; going through char8_t keeps them UTF-8 on every platform's path encoding.
fs::path utf8Path(std::string_view name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string display(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The first free "<name>.damaged-<n>" beside the file; nothing when all are taken.
std::optional<fs::path> freeAsideName(const fs::path& folder, std::string_view name) {
    constexpr int kMaxAside = 10000;
    // With damaged-1 and damaged-2 present, the result is damaged-3.
    for (int n = 1; n <= kMaxAside; ++n) {
        fs::path candidate = folder / utf8Path(std::string(name) + ".damaged-" + std::to_string(n));
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link still counts as a taken name.
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Returns true only if every step succeeded; error is set only on failure. A partial file may
// remain, which save removes.
bool writeWhole(const fs::path& path, const std::string& text, std::string& error) {
    std::FILE* file = std::fopen(display(path).c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create " + display(path);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The call stands left of && ok so that it runs even after a failed write; the same order
    // below makes sure the file is closed.
    ok = std::fflush(file) == 0 && ok;
#ifdef MAROS_HAVE_FSYNC
    // The rename that follows is only crash-safe once the new bytes are on the disk.
    ok = ::fsync(::fileno(file)) == 0 && ok;
#endif
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        error = "cannot write " + display(path);
    }
    return ok;
}

}  // namespace

TableStorage::TableStorage(fs::path documentsFolder) : folder_(std::move(documentsFolder)) {}

bool TableStorage::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The explicit length 3 keeps the NUL in the set; without it the view would end before that
    // character.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool TableStorage::exists(std::string_view name) const {
    if (!isPlainName(name)) {
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(folder_ / utf8Path(name), ec);
}

// Although const, this can change the folder: once a damaged file is moved aside, the next load
// finds it absent and the next save creates it afresh.
std::optional<nlohmann::ordered_json> TableStorage::load(std::string_view name) const {
    if (!isPlainName(name)) {
        logError("storage: \"", name, "\" is not a plain file name; nothing loaded");
        return std::nullopt;
    }
    const fs::path path = folder_ / utf8Path(name);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A plain absence is not logged, unlike the failures below.
    if (!fs::exists(status)) {
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        logError("storage: ", display(path), " is not a regular file; read as absent");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        logError("storage: cannot read ", display(path), "; read as absent");
        return std::nullopt;
    }
    // Closed before the possible rename below, since some platforms refuse to rename an open file.
    in.close();

    // With exceptions turned off, a parse failure yields a discarded value, tested next. An empty
    // file is not valid JSON either, so it takes the damaged path.
    nlohmann::ordered_json table = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (!table.is_discarded()) {
        return table;
    }

    // Damaged: keep the bytes under a new name so that the next save cannot destroy them.
    const std::optional<fs::path> aside = freeAsideName(folder_, name);
    if (!aside) {
        logError("storage: ", display(path),
                 " is not JSON and no free name was left to move it "
                 "aside; read as absent");
        return std::nullopt;
    }
    fs::rename(path, *aside, ec);
    if (ec) {
        logError("storage: ", display(path), " is not JSON and could not be moved aside to ",
                 display(*aside), " (", ec.message(), "); read as absent");
        return std::nullopt;
    }
    logWarning("storage: ", display(path), " is not JSON; moved aside to ", display(*aside),
               " and read as absent");
    return std::nullopt;
}

SaveResult TableStorage::save(std::string_view name, const nlohmann::ordered_json& table) const {
    if (!isPlainName(name)) {
        SaveResult result{false, concat("\"", name, "\" is not a plain file name")};
        logError("storage: ", result.message, "; nothing saved");
        return result;
    }
    std::string text;
    try {
        // Encoding finishes before any file is opened, so a failure here leaves no temporary file
        // behind.
        text = table.dump();
    } catch (const nlohmann::json::exception& e) {
        // A string that is not UTF-8: nothing is written, so the old file stays whole.
        SaveResult result{false, concat("cannot encode ", name, ": ", e.what())};
        logError("storage: ", result.message);
        return result;
    }
    const fs::path path = folder_ / utf8Path(name);
    // Sharing the folder keeps the rename within one directory. Saving "users.json" goes through
    // "users.json.tmp", and a leftover of that name is overwritten.
    const fs::path temporary = folder_ / utf8Path(std::string(name) + ".tmp");
    std::string error;
    std::error_code ec;
    if (!writeWhole(temporary, text, error)) {
        fs::remove(temporary, ec);
        logError("storage: ", error, "; ", display(path), " left as it was");
        return {false, error};
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the cleanup because remove reuses ec and would overwrite the
        // rename's error.
        SaveResult result{false, concat("cannot replace ", display(path), ": ", ec.message())};
        fs::remove(temporary, ec);
        logError("storage: ", result.message);
        return result;
    }
    return {true, {}};
}

}  // namespace maros

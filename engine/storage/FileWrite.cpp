#include "engine/storage/FileWrite.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define MAROS_HAVE_FSYNC 1
#endif

#include "engine/core/Log.h"

namespace maros {

namespace fs = std::filesystem;

namespace {

std::string display(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The rename is an entry of the folder: only once the folder is synced does the new name
// survive a power cut (a process that is killed loses nothing the kernel has, but a machine
// that loses power can come back with the folder as it was before the rename). False when the
// folder could not be synced; folders that cannot be synced at all (EINVAL) count as synced.
bool syncFolderOf(const fs::path& file) {
#ifdef MAROS_HAVE_FSYNC
    fs::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(display(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return synced;
#else
    (void)file;
    return true;
#endif
}

}  // namespace

SaveResult writeFileWhole(const fs::path& file, std::string_view bytes) {
    std::FILE* out = std::fopen(display(file).c_str(), "wb");
    if (out == nullptr) {
        return {false, "cannot create " + display(file)};
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
#ifdef MAROS_HAVE_FSYNC
    // A rename that follows is only crash-safe once the new bytes are on the disk. Devices and
    // pipes cannot be synced, which is no failure of the write.
    if (ok && ::fsync(::fileno(out)) != 0 && errno != EINVAL && errno != EROFS) {
        ok = false;
    }
#endif
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        return {false, "cannot write " + display(file)};
    }
    return {true, {}};
}

SaveResult replaceFileWhole(const fs::path& file, std::string_view bytes,
                            std::string_view temporarySuffix) {
    fs::path temporary = file;
    temporary += fs::path(std::u8string(temporarySuffix.begin(), temporarySuffix.end()));
    std::error_code ec;
    SaveResult written = writeFileWhole(temporary, bytes);
    if (!written) {
        if (fs::is_regular_file(fs::symlink_status(temporary, ec))) {
            fs::remove(temporary, ec);
        }
        return written;
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        SaveResult result{false, concat("cannot replace ", display(file), ": ", ec.message())};
        fs::remove(temporary, ec);
        return result;
    }
    if (!syncFolderOf(file)) {
        // The file already holds the new bytes; only their survival of a power cut is in doubt.
        logWarning("storage: the folder of ", display(file), " could not be synced");
    }
    return {true, {}};
}

}  // namespace maros

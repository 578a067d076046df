#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/SaveResult.h"

namespace maros {

// Writes the bytes as the whole file, flushed to the disk before it is closed. Every failure
// (the file cannot be created, a short write, a full disk found at the flush) fails with a
// message naming the file.
SaveResult writeFileWhole(const std::filesystem::path& file, std::string_view bytes);

// Writes the bytes to `file` + temporarySuffix beside it, then renames that over the file, so a
// crash leaves the old file or the new one, never half of one, and syncs the folder, so that the
// rename itself outlasts a power cut. On failure the old file is left and the temporary one
// removed.
SaveResult replaceFileWhole(const std::filesystem::path& file, std::string_view bytes,
                            std::string_view temporarySuffix = ".tmp");

}  // namespace maros

#pragma once

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace maros::testing {

// The *.json files directly in a folder, sorted by name; none when the folder is absent.
inline std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::filesystem::path sourceLayoutFolder() {
    return std::filesystem::path(MAROS_SOURCE_DIR) / "layouts";
}

inline std::filesystem::path fixtureLayoutFolder() {
    return std::filesystem::path(MAROS_FIXTURE_DIR) / "layouts";
}

}  // namespace maros::testing

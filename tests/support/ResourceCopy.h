#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/TestEngine.h"

namespace maros::test {

// A resource folder that is the build's, file for file (each a link to the built one), in which
// single files can be replaced by other bytes without touching the build.
class ResourceCopy {
  public:
    explicit ResourceCopy(const std::string& stem,
                          const std::filesystem::path& built = MAROS_RESOURCE_DIR)
        : folder_(stem), built_(built) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            const fs::path target = folder_.path() / fs::relative(entry.path(), built);
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else {
                fs::create_symlink(entry.path(), target);
            }
        }
    }

    // The built file's bytes (relative to the resource folder).
    std::string builtBytes(const std::string& file) const {
        std::ifstream in(built_ / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Puts `bytes` where the file's link was.
    void replace(const std::string& file, std::string_view bytes) const {
        const std::filesystem::path target = folder_.path() / file;
        std::filesystem::remove(target);
        std::ofstream(target, std::ios::binary) << bytes;
    }

    const std::filesystem::path& path() const { return folder_.path(); }

  private:
    TempDir folder_;
    std::filesystem::path built_;
};

}  // namespace maros::test

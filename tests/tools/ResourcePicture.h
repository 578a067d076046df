#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace maros {

// Pixel size of a picture file, read by decoding it with SDL_image (so a file that exists
// but does not decode counts as missing).
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

class ResourcePicture {
  public:
    // Decodes the PNG at path; nothing when the file is absent or does not decode.
    static std::optional<PictureSize> load(const std::filesystem::path& path);

    // The resource folder the build renders pictures into.
    static std::filesystem::path resourceDir();

    static std::string describe(const std::optional<PictureSize>& size);
};

}  // namespace maros

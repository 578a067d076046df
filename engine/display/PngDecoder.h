#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/display/PictureFile.h"

namespace maros {

// A picture as 8-bit RGBA rows, top row first, without padding.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    // width x height x 4 bytes. Not cleared before the decode writes it: a damaged file whose
    // header states a large size fails at its first missing row without having filled
    // (and so taken) the whole buffer.
    std::unique_ptr<std::uint8_t[]> rgba;
};

// Decodes a PNG file by libpng alone (no SDL_image call: its loaders are not documented as
// safe off the app's thread), so that several can be decoded at once on worker threads. A
// picture whose header states a size beyond `largest` is refused before it is decoded.
class PngDecoder {
  public:
    static bool handles(const std::filesystem::path& file);  // by its extension, any case
    static Result<DecodedPicture> decode(const std::filesystem::path& file, PictureSize largest);
};

}  // namespace maros

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace maros {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG or JPEG file states in its header, read without decoding the picture; nothing
// for another format or a header that cannot be read.
std::optional<PictureSize> pictureSizeOf(const std::filesystem::path& file);

// The largest texture the renderer takes; 8192 x 8192 for a renderer that states no limit
// (SDL's software renderer), and with no renderer at all. 8192 x 8192 is 256 MiB decoded.
PictureSize largestTexture(SDL_Renderer* renderer);

// Decodes a picture file (the caller frees the surface), or says why not with the file's
// name. A picture whose header states a size beyond `largest` is refused before anything is
// decoded, so a damaged or hostile header cannot ask for gigabytes.
Result<SDL_Surface*> loadPicture(const std::filesystem::path& file, PictureSize largest);

enum class PictureFormat { Png, Jpeg };

// The picture encoded in memory (so that writing it can be checked byte for byte), or why not.
// jpegQuality is 0 to 100.
Result<std::string> encodePicture(SDL_Surface* surface, PictureFormat format, int jpegQuality = 90);

}  // namespace maros

/*
 * Decodes PNG files with libpng's simplified API: the header is read first, its size held against
 * the limit, and only then is the pixel buffer allocated and filled.
 */
#include "engine/display/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace maros {

// Goes by the name alone, ignoring case: "a.PNG" passes whatever the file holds.
bool PngDecoder::handles(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

Result<DecodedPicture> PngDecoder::decode(const std::filesystem::path& file, PictureSize largest) {
    const std::string name = file.string();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, name.c_str()) == 0) {
        return Result<DecodedPicture>::failure(concat(name, ": ", image.message));
    }
    if (image.width > static_cast<png_uint_32>(largest.width) ||
        image.height > static_cast<png_uint_32>(largest.height)) {
        // A begun read holds libpng's own memory, which has to be released when the read is not
        // finished.
        png_image_free(&image);
        return Result<DecodedPicture>::failure(
            concat(name, " is ", image.width, " x ", image.height, " pixels, larger than the ",
                   largest.width, " x ", largest.height, " a texture may be"));
    }
    // Straight (not premultiplied) 8-bit sRGB, as SDL_image gives it.
    image.format = PNG_FORMAT_RGBA;
    DecodedPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // The size follows from the format set above, 4 bytes per pixel: 100 x 50 takes 20000. The
    // buffer starts uninitialised because the read fills it.
    picture.rgba = std::make_unique_for_overwrite<std::uint8_t[]>(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first.
    if (png_image_finish_read(&image, nullptr, picture.rgba.get(), 0, nullptr) == 0) {
        const std::string why = image.message;
        png_image_free(&image);
        return Result<DecodedPicture>::failure(concat(name, ": ", why));
    }
    return picture;
}

}  // namespace maros

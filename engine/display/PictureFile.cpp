/*
 * Reads picture sizes from file headers, loads pictures within a size limit, and encodes surfaces
 * into memory. Loading checks the limit twice: against the header's stated size before decoding,
 * and against the surface afterwards, which covers formats whose header is not parsed here. The
 * header readers work on a plain stream chosen by its first byte, and give nothing when the data
 * does not fit the format. Encoding goes through SDL_image into a string, by way of a small set of
 * SDL_RWops callbacks.
 */
#include "engine/display/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace maros {

namespace {

// Applied to each side separately when the renderer reports no maximum for it.
constexpr int unstatedLimit = 8192;

// Most significant byte first: 0x01 0x02 gives 258. At most four bytes fit the result.
std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// PNG: the signature, then the IHDR chunk, whose data begins with width and height.
std::optional<PictureSize> pngSize(std::istream& in) {
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for width and height.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return std::nullopt;
    }
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t w = bigEndian(head.data() + 16, 4);
    const std::uint32_t h = bigEndian(head.data() + 20, 4);
    // PNG sizes are below 2^31; anything else is as absurd as a huge one.
    constexpr std::uint32_t cap = 0x7FFFFFFF;
    // Without the cap, 0xFFFFFFFF would turn into -1 as an int and slip under the size limit.
    return PictureSize{static_cast<int>(std::min(w, cap)), static_cast<int>(std::min(h, cap))};
}

// JPEG: the segments after the start-of-image marker, up to the first start-of-frame, whose
// data holds precision, height and width.
std::optional<PictureSize> jpegSize(std::istream& in) {
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) {
        return std::nullopt;
    }
    // The bound ends the search in a file that strings together endless small segments.
    for (int segments = 0; segments < 1000; ++segments) {
        int marker = 0;
        do {  // fill bytes: any number of 0xFF before the marker code
            marker = in.get();
        } while (marker == 0xFF);
        if (!in || marker == EOF) {
            return std::nullopt;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a length
        }
        unsigned char length[2];
        if (!in.read(reinterpret_cast<char*>(length), 2)) {
            return std::nullopt;
        }
        const std::uint32_t size = bigEndian(length, 2);
        // The length counts its own two bytes, so a smaller value is invalid and would make the
        // subtraction below wrap around.
        if (size < 2) {
            return std::nullopt;
        }
        // C4, C8 and CC lie within the range of frame markers but do not start a frame.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            unsigned char frame[5];
            if (size < 7 || !in.read(reinterpret_cast<char*>(frame), 5)) {
                return std::nullopt;
            }
            // Byte 0 is the precision, bytes 1 and 2 the height, 3 and 4 the width, so height
            // comes first in the file.
            return PictureSize{static_cast<int>(bigEndian(frame + 3, 2)),
                               static_cast<int>(bigEndian(frame + 1, 2))};
        }
        // The length bytes are already consumed: a stated 16 leaves 14 to skip.
        in.ignore(size - 2);
        // The next byte must start a marker.
        if (in.peek() != 0xFF) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// An SDL_RWops that appends what is written to a string (SDL has no growable memory stream).
struct StringSink {
    std::string bytes;
    // Position of the next write, which a seek may put before or beyond the end of the bytes.
    std::size_t at = 0;

    static StringSink& of(SDL_RWops* rw) {
        return *static_cast<StringSink*>(rw->hidden.unknown.data1);
    }

    static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(of(rw).bytes.size()); }
    // Seeking past the end is allowed; the next write fills the gap with zeros through resize. A
    // target below zero is refused and the position stays as it was.
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        StringSink& sink = of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.at)
                                                    : static_cast<Sint64>(sink.bytes.size());
        if (base + offset < 0) {
            return -1;
        }
        sink.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(sink.at);
    }
    // The sink is write-only, so every read reports zero objects.
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Overwrites in place and grows only as needed: with 10 bytes held and the position at 4,
    // writing 4 keeps the size at 10 and moves the position to 8. Returns objects, not bytes, as
    // SDL expects.
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        StringSink& sink = of(rw);
        const std::size_t n = size * count;
        if (sink.at + n > sink.bytes.size()) {
            sink.bytes.resize(sink.at + n);
        }
        std::memcpy(sink.bytes.data() + sink.at, data, n);
        sink.at += n;
        return count;
    }
    // Frees the SDL_RWops alone; the string belongs to the caller and outlives it.
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

}  // namespace

Result<std::string> encodePicture(SDL_Surface* surface, PictureFormat format, int jpegQuality) {
    StringSink sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return Result<std::string>::failure(SDL_GetError());
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // The callbacks reach the sink through this pointer, so the sink must live until the stream is
    // closed.
    rw->hidden.unknown.data1 = &sink;
    rw->size = StringSink::size;
    rw->seek = StringSink::seek;
    rw->read = StringSink::read;
    rw->write = StringSink::write;
    rw->close = StringSink::close;
    // The argument 1 hands the stream to SDL_image, which closes it, so it is not freed here.
    const int status = format == PictureFormat::Png
                           ? IMG_SavePNG_RW(surface, rw, 1)
                           : IMG_SaveJPG_RW(surface, rw, 1, std::clamp(jpegQuality, 0, 100));
    if (status != 0 || sink.bytes.empty()) {
        return Result<std::string>::failure(concat("cannot encode the picture: ", IMG_GetError()));
    }
    // A member is not moved implicitly on return; the explicit move spares a copy of the whole
    // picture.
    return std::move(sink.bytes);
}

std::optional<PictureSize> pictureSizeOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Peeking leaves the byte in the stream, so the readers still see the signature from its
    // start. An empty file gives EOF and matches neither format.
    const int first = in.peek();
    if (first == 0x89) {
        return pngSize(in);
    }
    if (first == 0xFF) {
        return jpegSize(in);
    }
    return std::nullopt;
}

PictureSize largestTexture(SDL_Renderer* renderer) {
    PictureSize largest{unstatedLimit, unstatedLimit};
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        // SDL reports 0 for no stated limit. A renderer giving 16384 and 0 yields 16384 x 8192.
        if (info.max_texture_width > 0) {
            largest.width = info.max_texture_width;
        }
        if (info.max_texture_height > 0) {
            largest.height = info.max_texture_height;
        }
    }
    return largest;
}

Result<SDL_Surface*> loadPicture(const std::filesystem::path& file, PictureSize largest) {
    const std::string name = file.string();
    auto tooLarge = [&](int w, int h) {
        return Result<SDL_Surface*>::failure(concat(name, " is ", w, " x ", h,
                                                    " pixels, larger than the ", largest.width,
                                                    " x ", largest.height, " a texture may be"));
    };
    // An unreadable header is no failure yet: the decoder below gets to try the file and word the
    // error.
    if (std::optional<PictureSize> stated = pictureSizeOf(file)) {
        if (stated->width > largest.width || stated->height > largest.height) {
            return tooLarge(stated->width, stated->height);
        }
    }
    SDL_Surface* surface = IMG_Load(name.c_str());
    if (surface == nullptr) {
        return Result<SDL_Surface*>::failure(concat(name, ": ", IMG_GetError()));
    }
    // Formats without a header read here are checked once decoded.
    if (surface->w > largest.width || surface->h > largest.height) {
        // Copied out because the surface is gone by the time the message is built.
        const int w = surface->w;
        const int h = surface->h;
        SDL_FreeSurface(surface);
        return tooLarge(w, h);
    }
    return surface;
}

}  // namespace maros

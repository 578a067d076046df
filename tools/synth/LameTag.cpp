/*
 * Finds the LAME tag in an MP3 held in memory and reads or enlarges its two 12-bit sample counts.
 * Reading and extending both go through the same search, which also checks that the bytes they
 * index exist. Extending validates first, then writes the counts, then recomputes the checksum
 * over them. The file version wraps this in a whole-file read and rewrite.
 */
#include "tools/synth/LameTag.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace maros {
namespace {

// Both are offsets into the whole buffer, ID3 tag included. The checksum needs the frame start,
// the fields need the version string.
struct Location {
    std::size_t frameStart;
    std::size_t lame;  // offset of the "LAME" version string
};

// CRC-16 as the LAME tag uses it (polynomial 0x8005, reflected, initial value 0).
std::uint16_t crc16(const unsigned char* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte enters at the low end and bits leave to the right, which is why the polynomial
        // appears bit-reversed as 0xA001.
        crc ^= data[i];
        for (int b = 0; b < 8; ++b) {
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
        }
    }
    return crc;
}

std::optional<Location> locate(const std::vector<unsigned char>& mp3) {
    std::size_t start = 0;
    // Skip an ID3v2 tag: 10-byte header and a syncsafe size.
    if (mp3.size() >= 10 && std::memcmp(mp3.data(), "ID3", 3) == 0) {
        // Syncsafe means seven useful bits per byte: size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257,
        // so the audio starts at 267.
        start = 10 + ((mp3[6] & 0x7f) << 21 | (mp3[7] & 0x7f) << 14 | (mp3[8] & 0x7f) << 7 |
                      (mp3[9] & 0x7f));
    }
    for (std::size_t i = start; i + 1 < mp3.size() && i < start + 4096; ++i) {
        // A frame header opens with eleven set bits: all of one byte and the top three of the
        // next.
        if (mp3[i] != 0xff || (mp3[i + 1] & 0xe0) != 0xe0) {
            continue;
        }
        // The Info/Xing frame holds its tag within its first 200 bytes.
        for (std::size_t j = i + 4; j + 4 <= mp3.size() && j < i + 64; ++j) {
            if (std::memcmp(&mp3[j], "Xing", 4) == 0 || std::memcmp(&mp3[j], "Info", 4) == 0) {
                const std::uint32_t flags =
                    mp3[j + 4] << 24 | mp3[j + 5] << 16 | mp3[j + 6] << 8 | mp3[j + 7];
                std::size_t k = j + 8;
                // Each flag announces an optional block that pushes the LAME string further on.
                // With all four set, k is j + 8 + 112.
                k += (flags & 1) ? 4 : 0;    // frame count
                k += (flags & 2) ? 4 : 0;    // byte count
                k += (flags & 4) ? 100 : 0;  // seek table
                k += (flags & 8) ? 4 : 0;    // quality
                // The 36 bytes reach through the checksum at offsets 34 and 35, so callers can
                // index the tag without further bounds checks.
                if (k + 36 <= mp3.size() && std::memcmp(&mp3[k], "LAME", 4) == 0) {
                    return Location{i, k};
                }
                return std::nullopt;
            }
        }
        // Only the first sync found is examined; a later frame is not searched for a tag.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LameTag::Fields> LameTag::read(const std::vector<unsigned char>& mp3) {
    const auto at = locate(mp3);
    if (!at) {
        return std::nullopt;
    }
    // Three bytes hold both values, the middle one split between them. Bytes 24 03 E8 (hex) mean
    // delay 0x240 = 576 and padding 0x3E8 = 1000.
    const std::size_t k = at->lame + 21;
    return Fields{mp3[k] << 4 | mp3[k + 1] >> 4, (mp3[k + 1] & 0x0f) << 8 | mp3[k + 2]};
}

std::optional<std::string> LameTag::extend(std::vector<unsigned char>& mp3, int frames) {
    const auto at = locate(mp3);
    if (!at) {
        return "no LAME tag in the first frame (encode with lame's default Info tag)";
    }
    // Has a value here, since `read` repeats the search that just succeeded. The counts add to
    // what is stored, so extending twice grows them twice.
    const auto fields = read(mp3);
    const int delay = fields->delay + frames;
    const int padding = fields->padding + frames;
    // Checked before the first write, so a refused call leaves the buffer unchanged.
    if (frames < 0 || delay > 4095 || padding > 4095) {
        return "encoder delay " + std::to_string(fields->delay) + " and padding " +
               std::to_string(fields->padding) + " cannot grow by " + std::to_string(frames);
    }
    const std::size_t k = at->lame + 21;
    mp3[k] = static_cast<unsigned char>(delay >> 4);
    mp3[k + 1] = static_cast<unsigned char>((delay & 0x0f) << 4 | padding >> 8);
    mp3[k + 2] = static_cast<unsigned char>(padding & 0xff);
    // The tag's checksum covers the frame from its header up to the checksum itself.
    const std::size_t crcAt = at->lame + 34;
    // Must follow the three writes above, because those bytes lie inside the range it covers.
    const std::uint16_t crc = crc16(&mp3[at->frameStart], crcAt - at->frameStart);
    mp3[crcAt] = static_cast<unsigned char>(crc >> 8);
    mp3[crcAt + 1] = static_cast<unsigned char>(crc & 0xff);
    return std::nullopt;
}

std::optional<std::string> LameTag::extendFile(const std::string& path, int frames) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "cannot read " + path;
    }
    std::vector<unsigned char> mp3((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    in.close();
    // An error returns before the output is opened, since opening it truncates the file.
    if (auto error = extend(mp3, frames)) {
        return path + ": " + *error;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!out) {
        return "cannot write " + path;
    }
    return std::nullopt;
}

}  // namespace maros

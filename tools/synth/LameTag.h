#pragma once

#include <optional>
#include <string>
#include <vector>

namespace maros {

// The encoder-delay and padding fields of an MP3's LAME tag (in the first, Info/Xing frame),
// which gapless decoders use to drop the encoder's leading and trailing samples.
//
// A loop is encoded with some of its own end before it and its own start after it, so that
// the encoder's transform sees the loop's true neighbourhood at both edges; `extend` then
// makes the decoder drop that context as well, and the decoded file is the loop alone with
// a clean join.
class LameTag {
  public:
    struct Fields {
        int delay;    // samples, 0..4095
        int padding;  // samples, 0..4095
    };

    static std::optional<Fields> read(const std::vector<unsigned char>& mp3);
    // Adds `frames` to both fields and rewrites the tag's checksum. Returns an error message
    // when the data has no LAME tag or a field would overflow.
    static std::optional<std::string> extend(std::vector<unsigned char>& mp3, int frames);
    // The same on a file, rewritten in place.
    static std::optional<std::string> extendFile(const std::string& path, int frames);
};

}  // namespace maros

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace maros {

// The sample format a decoded sound is converted to: the opened device's (SDL audio format
// constant, channels, frames per second).
struct PcmFormat {
    std::uint16_t format = 0;
    int channels = 0;
    int rate = 0;
};

// Decodes an MP3 file whole into PCM of the given format, through libmpg123 and SDL's audio
// conversion. Touches no state of SDL_mixer and none shared between calls (each call has its
// own decoder handle and buffers), so that several files can be decoded at once on worker
// threads, once SDL has chosen its converters on the app's thread (MixerBackend::open builds a
// conversion for that; SDL prepares its resampling table under a lock).
class Mp3Decoder {
  public:
    static bool handles(const std::string& path);  // by its extension, ".mp3" in any case
    static Result<std::vector<std::uint8_t>> decode(const std::string& path, PcmFormat target);
};

}  // namespace maros

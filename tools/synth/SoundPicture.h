#pragma once

#include <optional>
#include <string>

namespace maros {

class Signal;

// A picture of a sound for judging it by eye: the waveform's envelope above its frequency picture
// (50 Hz .. 16 kHz on a logarithmic axis, 60 dB of range under the loudest bin), written as
// a PNG. Only the first channel is drawn.
class SoundPicture {
  public:
    // Draws at most the first `seconds` of the block. Returns an error message on failure.
    static std::optional<std::string> write(const Signal& signal, const std::string& pngPath,
                                            double seconds, int width = 900);
};

}  // namespace maros

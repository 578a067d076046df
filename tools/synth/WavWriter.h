#pragma once

#include <optional>
#include <string>

namespace maros {

class Signal;

// Writes a block as a 16-bit PCM WAV file at 44.1 kHz. Samples are rounded and limited to the
// 16-bit range. Returns an error message on failure, nothing on success.
class WavWriter {
  public:
    static std::optional<std::string> write(const std::string& path, const Signal& signal);
};

}  // namespace maros

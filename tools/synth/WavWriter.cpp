/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples in their interleaved
 * order, and writes it in one go. The size fields are worked out from the sample count beforehand,
 * so the header never has to be patched.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/synth/Signal.h"

namespace maros {
namespace {

// WAV stores the low byte first; splitting by shifts gives that order on any host.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::optional<std::string> WavWriter::write(const std::string& path, const Signal& signal) {
    const std::uint32_t channels = static_cast<std::uint32_t>(signal.channels());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.samples().size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The size counts what follows this field: one second of mono has 88200 data bytes, so 88236
    // is stored.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, static_cast<std::uint16_t>(channels));
    put32(bytes, kSampleRate);
    put32(bytes, kSampleRate * channels * 2);
    put16(bytes, static_cast<std::uint16_t>(channels * 2));
    put16(bytes, 16);
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (float s : signal.samples()) {
        // Limiting comes before the cast, where a larger value would wrap round to the opposite
        // sign. Full scale is symmetric: -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return "cannot open " + path + " for writing";
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        return "cannot write " + path;
    }
    return std::nullopt;
}

}  // namespace maros

#pragma once

// What every fuzz target shares: the log silenced (a reader logs each fault it finds, and
// printing millions of them would be most of the run), and the input seen as text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"

namespace maros::fuzz {

inline void silenceLog() {
    setLogSink([](LogLevel, const std::string&) {});
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace maros::fuzz

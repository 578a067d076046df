/*
 * Sends each message to the one installed sink, or to stderr when there is none.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace maros {

namespace {
// A function-local static is built on first use, so logging works even from another file's static
// initializers.
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void logMessage(LogLevel level, const std::string& message) {
    // An empty std::function tests false, which selects stderr.
    if (auto& sink = currentSink()) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

LogSink setLogSink(LogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace maros

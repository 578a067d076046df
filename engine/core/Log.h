#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace maros {

enum class LogLevel { Debug, Info, Warning, Error };

// Diagnostics only: nothing the app logs is part of its behaviour. Messages go to stderr
// unless a sink is installed (tests install one to assert that a failure was reported).
using LogSink = std::function<void(LogLevel, const std::string&)>;

void logMessage(LogLevel level, const std::string& message);

// Replaces the sink; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args>
void logDebug(const Args&... args) {
    logMessage(LogLevel::Debug, concat(args...));
}
template <class... Args>
void logInfo(const Args&... args) {
    logMessage(LogLevel::Info, concat(args...));
}
template <class... Args>
void logWarning(const Args&... args) {
    logMessage(LogLevel::Warning, concat(args...));
}
template <class... Args>
void logError(const Args&... args) {
    logMessage(LogLevel::Error, concat(args...));
}

}  // namespace maros

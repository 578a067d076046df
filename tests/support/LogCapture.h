#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace maros::test {

// Keeps every warning and error logged while it lives (from any thread: sounds are decoded in
// the background), and puts the previous sink back when it goes.
class LogCapture {
  public:
    LogCapture() {
        previous_ = setLogSink([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Warning || level == LogLevel::Error) {
                const std::lock_guard<std::mutex> lock(mutex_);
                lines_.push_back(message);
            }
        });
    }
    ~LogCapture() { setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The first captured line holding `part`, or "" when none does.
    std::string lineWith(std::string_view part) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) {
                return line;
            }
        }
        return {};
    }
    std::vector<std::string> lines() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace maros::test

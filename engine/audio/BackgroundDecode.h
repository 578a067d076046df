#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace maros {

// Files decoded by a backend on worker threads, started at construction. The results are
// taken on the app's thread once finished() (or after wait()). The backend must outlive the
// object; the destructor waits for the workers.
class BackgroundDecode {
  public:
    BackgroundDecode(const AudioBackend& backend, std::vector<std::string> files);
    ~BackgroundDecode();
    BackgroundDecode(const BackgroundDecode&) = delete;
    BackgroundDecode& operator=(const BackgroundDecode&) = delete;

    const std::vector<std::string>& files() const { return files_; }
    bool finished() const { return done_.load(std::memory_order_acquire) == files_.size(); }
    void wait();
    // What the backend decoded for files()[i] (null when it decodes no such file); only
    // after finished() or wait().
    std::unique_ptr<AudioBackend::Decoded> take(std::size_t i) { return std::move(results_[i]); }
    // Why the decode of files()[i] threw (it ran out of memory, say); empty when it did not.
    // Such a file is not loaded again: it plays as silence. Only after finished() or wait().
    const std::string& failure(std::size_t i) const { return failures_[i]; }

  private:
    void work();

    const AudioBackend& backend_;
    std::vector<std::string> files_;
    std::vector<std::unique_ptr<AudioBackend::Decoded>> results_;  // one slot per file
    std::vector<std::string> failures_;                            // one slot per file
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::vector<std::thread> workers_;
};

}  // namespace maros

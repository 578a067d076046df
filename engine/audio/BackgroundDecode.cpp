#include "engine/audio/BackgroundDecode.h"

#include <algorithm>

namespace maros {

BackgroundDecode::BackgroundDecode(const AudioBackend& backend, std::vector<std::string> files)
    : backend_(backend), files_(std::move(files)), results_(files_.size()) {
    // Up to eight workers: past that the longest file alone sets the time.
    const std::size_t count = std::min<std::size_t>(
        files_.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (std::size_t i = 0; i < count; ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

BackgroundDecode::~BackgroundDecode() {
    // Nothing left to take: the files not yet begun are skipped.
    next_.store(files_.size());
    wait();
}

void BackgroundDecode::wait() {
    for (std::thread& worker : workers_) {
        if (worker.joinable()) {
            worker.join();
        }
    }
}

void BackgroundDecode::work() {
    for (std::size_t i; (i = next_.fetch_add(1)) < files_.size();) {
        results_[i] = backend_.decode(files_[i]);
        done_.fetch_add(1, std::memory_order_release);
    }
}

}  // namespace maros

#include "engine/display/PictureDecodes.h"

#include <algorithm>
#include <system_error>

namespace maros {

PictureDecodes::PictureDecodes(std::filesystem::path resourceDir, std::vector<std::string> paths,
                               PictureSize largest)
    : resourceDir_(std::move(resourceDir)),
      paths_(std::move(paths)),
      largest_(largest),
      results_(paths_.size()) {
    // Up to eight workers: past that the largest picture alone sets the time.
    const std::size_t count = std::min<std::size_t>(
        paths_.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (std::size_t i = 0; i < count; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those started and wait() share the files
        }
    }
}

PictureDecodes::~PictureDecodes() {
    next_.store(paths_.size());
    for (std::thread& worker : workers_) {
        if (worker.joinable()) {
            worker.join();
        }
    }
}

void PictureDecodes::wait() {
    work();
    for (std::thread& worker : workers_) {
        if (worker.joinable()) {
            worker.join();
        }
    }
}

void PictureDecodes::work() {
    for (std::size_t i; (i = next_.fetch_add(1)) < paths_.size();) {
        // An exception must not leave a worker (that ends the process); the file is left
        // without a result (out of memory, say) for the texture cache's own load to try.
        try {
            results_[i] = PngDecoder::decode(resourceDir_ / paths_[i], largest_);
        } catch (...) {
            results_[i].reset();
        }
    }
}

}  // namespace maros

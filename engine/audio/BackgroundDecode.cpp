#include "engine/audio/BackgroundDecode.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace maros {

namespace {

// The sounds are wanted only by the end of the first screen's fade; the pictures of that
// screen and the app's thread are wanted at once. Where the cores are few or busy, the
// workers yield to them. (Linux and Android: a thread's own nice value; elsewhere nothing.)
void lowerThisThreadsPriority() {
#ifdef __linux__
    const auto self = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, self);
    if (errno == 0) {
        setpriority(PRIO_PROCESS, self, std::min(now + 10, 19));
    }
#endif
}

}  // namespace

BackgroundDecode::BackgroundDecode(const AudioBackend& backend, std::vector<std::string> files)
    : backend_(backend),
      files_(std::move(files)),
      results_(files_.size()),
      failures_(files_.size()) {
    // Up to eight workers: past that the longest file alone sets the time.
    const std::size_t count = std::min<std::size_t>(
        files_.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (std::size_t i = 0; i < count; ++i) {
        try {
            workers_.emplace_back([this] {
                lowerThisThreadsPriority();
                work();
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those started share the files out
        }
    }
    if (workers_.empty()) {
        work();  // none at all: decoded here, before the constructor returns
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
        // An exception must not leave the worker (that ends the process), and the file still
        // counts as done, or the decoding would never be seen to finish.
        try {
            results_[i] = backend_.decode(files_[i]);
        } catch (const std::exception& e) {
            failures_[i] = e.what()[0] != '\0' ? e.what() : "decoding failed";
        } catch (...) {
            failures_[i] = "decoding failed";
        }
        done_.fetch_add(1, std::memory_order_release);
    }
}

}  // namespace maros

#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Result.h"
#include "engine/display/PictureFile.h"
#include "engine/display/PngDecoder.h"

namespace maros {

// PNG pictures (paths under a resource folder) decoded by PngDecoder on up to eight worker
// threads, started at construction. wait() joins in (the calling thread decodes too) and
// returns once every file is done; the results are read only after it. Nothing thrown leaves
// a worker: such a file has no result. The destructor skips the files not yet begun and waits
// for the others.
class PictureDecodes {
  public:
    PictureDecodes(std::filesystem::path resourceDir, std::vector<std::string> paths,
                   PictureSize largest);
    ~PictureDecodes();
    PictureDecodes(const PictureDecodes&) = delete;
    PictureDecodes& operator=(const PictureDecodes&) = delete;

    void wait();
    const std::vector<std::string>& paths() const { return paths_; }
    // The picture of paths()[i], its failure, or nothing when its decode threw; after wait().
    std::optional<Result<DecodedPicture>>& result(std::size_t i) { return results_[i]; }

  private:
    void work();

    std::filesystem::path resourceDir_;
    std::vector<std::string> paths_;
    PictureSize largest_;
    std::vector<std::optional<Result<DecodedPicture>>> results_;  // one slot per path
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> workers_;
};

}  // namespace maros

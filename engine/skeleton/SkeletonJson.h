#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace maros {

class Atlas;
struct SkeletonData;

// Reads skeleton data exported as JSON by the skeleton editor (its 3.6 format line; what is
// read and what is ignored is listed in docs/skeleton-format.md). Attachments take their
// images from the atlas. scale multiplies every length and position as the file is read.
class SkeletonJson {
  public:
    // fileName only names the source in messages.
    static Result<std::shared_ptr<const SkeletonData>> read(std::string_view text,
                                                            const std::string& fileName,
                                                            std::shared_ptr<const Atlas> atlas,
                                                            float scale = 1.0f);
    static Result<std::shared_ptr<const SkeletonData>> readFile(const std::string& path,
                                                                std::shared_ptr<const Atlas> atlas,
                                                                float scale = 1.0f);
};

}  // namespace maros

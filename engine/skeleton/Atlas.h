#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/skeleton/AtlasPage.h"
#include "engine/skeleton/AtlasRegion.h"

namespace maros {

// A texture atlas read from the editor's atlas text (the line-based format of pages, each
// followed by its regions). Immutable once read and shared by every skeleton made from it.
class Atlas {
  public:
    // Gives the image of a page whose fields are already read, or nothing (no picture).
    using PageLoader = std::function<std::shared_ptr<Texture>(const AtlasPage&)>;

    // fileName only names the source in messages. loader may be empty.
    static Result<std::shared_ptr<const Atlas>> read(std::string_view text,
                                                     const std::string& fileName,
                                                     const PageLoader& loader);
    static Result<std::shared_ptr<const Atlas>> readFile(const std::string& path,
                                                         const PageLoader& loader);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }

    // The first region of that name (of index -1 or the lowest index), or nullptr.
    const AtlasRegion* findRegion(std::string_view name) const;

  private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace maros

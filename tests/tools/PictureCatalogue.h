#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/ResourcePicture.h"

namespace maros {

// The picture list of docs/pictures.md: rows "| GFX/<path>.png | W x H | what it shows |", or
// "| <name>.png | ..." for a picture at the top of the resources.
// A row whose third column contains "stretch" names a picture that layouts may stretch; one
// that contains "drawn by the build" names a picture without a committed SVG, which the build
// draws from the picture generator (the landscape strips).
struct CatalogueEntry {
    PictureSize size;
    bool stretchable = false;
    bool built = false;
};

class PictureCatalogue {
  public:
    static std::map<std::string, CatalogueEntry> read(const std::filesystem::path& markdown);
};

}  // namespace maros

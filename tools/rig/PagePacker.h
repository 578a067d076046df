#pragma once

#include <vector>

namespace maros {

// Packs rectangles onto one atlas page in shelves (rows), tallest first, with a gap between
// neighbours so that filtering never bleeds one part into another. Sizes in pixels.
class PagePacker {
  public:
    struct Item {
        int width = 0;
        int height = 0;
        int x = 0;  // top-left on the page, filled in by pack
        int y = 0;
    };

    // Places every item within maxWidth (items wider than it get a row of their own) and
    // returns the page size used, each side rounded up to a multiple of 4.
    static std::pair<int, int> pack(std::vector<Item>& items, int maxWidth, int gap);
};

}  // namespace maros

/*
 * Lays rectangles out in rows by falling height and writes the places into the caller's items,
 * whose order stays as it was because an index list is sorted instead.
 */
#include "tools/rig/PagePacker.h"

#include <algorithm>
#include <numeric>

namespace maros {

std::pair<int, int> PagePacker::pack(std::vector<Item>& items, int maxWidth, int gap) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].height > items[b].height;
    });
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    int usedWidth = 0;
    for (std::size_t index : order) {
        Item& item = items[index];
        // With maxWidth 100 and gap 2, a width of 40 after one of 60 would need 64 + 40 + 2 = 106,
        // so it starts a new row.
        if (x > gap && x + item.width + gap > maxWidth) {
            y += rowHeight + gap;
            x = gap;
            rowHeight = 0;
        }
        item.x = x;
        item.y = y;
        x += item.width + gap;
        rowHeight = std::max(rowHeight, item.height);
        usedWidth = std::max(usedWidth, x);
    }
    int usedHeight = y + rowHeight + gap;
    auto round4 = [](int v) { return (std::max(v, 4) + 3) / 4 * 4; };
    return {round4(usedWidth), round4(usedHeight)};
}

}  // namespace maros

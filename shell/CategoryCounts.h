#pragma once

namespace maros {

// Six numbers by test category; the particles are keyed jyoshi here.
struct CategoryCounts {
    int doushi = 0;
    int jodoushi = 0;
    int keiyoushi = 0;
    int jyoshi = 0;
    int keigo = 0;
    int tango = 0;

    bool operator==(const CategoryCounts&) const = default;
};

}  // namespace maros

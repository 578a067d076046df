#pragma once

#include <string_view>

namespace maros {

// How far each corner of a picture is moved from where its box puts it, in the picture's local
// units (before its scale and rotation; x to the right, y downward). Corners by number:
// 1 top-left, 2 bottom-left, 3 bottom-right, 4 top-right. All zero: drawn flat.
struct QuadCorners {
    double x1 = 0.0, y1 = 0.0;
    double x2 = 0.0, y2 = 0.0;
    double x3 = 0.0, y3 = 0.0;
    double x4 = 0.0, y4 = 0.0;

    bool flat() const {
        return x1 == 0.0 && y1 == 0.0 && x2 == 0.0 && y2 == 0.0 && x3 == 0.0 && y3 == 0.0 &&
               x4 == 0.0 && y4 == 0.0;
    }
    // The field named "x1" .. "y4"; null for any other name (tweening goes through this).
    double* field(std::string_view name) {
        if (name.size() != 2 || (name[0] != 'x' && name[0] != 'y') || name[1] < '1' ||
            name[1] > '4') {
            return nullptr;
        }
        double* fields[] = {&x1, &y1, &x2, &y2, &x3, &y3, &x4, &y4};
        return fields[(name[1] - '1') * 2 + (name[0] == 'y' ? 1 : 0)];
    }
};

}  // namespace maros

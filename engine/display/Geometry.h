#pragma once

#include <initializer_list>

namespace maros {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Axis-aligned box; empty when xMin > xMax.
struct Bounds {
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = -1.0;
    double yMax = -1.0;

    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0.0 : xMax - xMin; }
    double height() const { return empty() ? 0.0 : yMax - yMin; }
    void add(double x, double y) {
        if (empty()) {
            xMin = xMax = x;
            yMin = yMax = y;
            return;
        }
        if (x < xMin)
            xMin = x;
        if (x > xMax)
            xMax = x;
        if (y < yMin)
            yMin = y;
        if (y > yMax)
            yMax = y;
    }
    void add(const Bounds& other) {
        if (!other.empty()) {
            add(other.xMin, other.yMin);
            add(other.xMax, other.yMax);
        }
    }
};

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). y grows downward, so a positive
// angle turns clockwise on screen.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // The axis-aligned box around the four mapped corners of `box`; empty stays empty.
    Bounds apply(const Bounds& box) const {
        Bounds out;
        if (!box.empty()) {
            for (const Point p : {apply(box.xMin, box.yMin), apply(box.xMax, box.yMin),
                                  apply(box.xMin, box.yMax), apply(box.xMax, box.yMax)}) {
                out.add(p.x, p.y);
            }
        }
        return out;
    }
    Affine operator*(const Affine& r) const {
        return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
                b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
    }
    // The identity when the map is singular (a scale of 0): nothing can be mapped back.
    Affine inverse() const {
        const double det = a * d - b * c;
        if (det == 0.0) {
            return {};
        }
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool invertible() const { return a * d - b * c != 0.0; }
};

}  // namespace maros

/*
 * Computes 2D affine transforms in double precision, narrowing to float just for the points and
 * rectangles it returns, with x' = a x + c y + tx and y' = b x + d y + ty throughout.
 */
#include "eng/math.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace eng {

// Quarter turns are returned exactly, because sin and cos of a rounded pi would leave tiny
// residues: -90 wraps to 270 and gives s = -1, c = 0.
void sinCosDegrees(double degrees, double& s, double& c) {
    double turns = std::fmod(degrees, 360.0);
    if (turns < 0) turns += 360.0;
    if (turns == 0.0) { s = 0; c = 1; return; }
    if (turns == 90.0) { s = 1; c = 0; return; }
    if (turns == 180.0) { s = 0; c = -1; return; }
    if (turns == 270.0) { s = -1; c = 0; return; }
    const double r = degrees * std::numbers::pi / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}

Affine Affine::rotate(double degrees) {
    double s, c;
    sinCosDegrees(degrees, s, c);
    // Clockwise on screen with y up: (x, y) -> (x c + y s, -x s + y c).
    return {c, -s, s, c, 0, 0};
}

// The product applies o first and this transform second, so the order of the factors matters.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Vec2 Affine::apply(Vec2 p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
}

// The result is the axis-aligned box around the four mapped corners, so it can be larger than a
// rotated rectangle itself.
Rect Affine::applyRect(const Rect& r) const {
    const double xs[2] = {r.minX(), r.maxX()};
    const double ys[2] = {r.minY(), r.maxY()};
    double minx = std::numeric_limits<double>::infinity(), miny = minx;
    double maxx = -minx, maxy = -minx;
    for (double x : xs) {
        for (double y : ys) {
            const double px = a * x + c * y + tx;
            const double py = b * x + d * y + ty;
            minx = std::min(minx, px);
            maxx = std::max(maxx, px);
            miny = std::min(miny, py);
            maxy = std::max(maxy, py);
        }
    }
    return Rect(static_cast<float>(minx), static_cast<float>(miny), static_cast<float>(maxx - minx),
                static_cast<float>(maxy - miny));
}

bool Affine::isSingular() const {
    const double det = determinant();
    return det == 0.0 || !std::isfinite(det);
}

// A singular matrix gives NaN in every field; ordered comparisons with NaN are false, so a point
// mapped through it passes no range test.
Affine Affine::inverse() const {
    if (isSingular()) {
        const double n = std::numeric_limits<double>::quiet_NaN();
        return {n, n, n, n, n, n};
    }
    const double det = determinant();
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace eng

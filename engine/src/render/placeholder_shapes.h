#pragma once

// Shapes of the placeholder pictures, painted with four samples per pixel. Each shape answers the
// exact inside test for a sample point, and for a row of samples two ranges of x that let the
// painter skip that test: `sure`, where every sample is inside, and `maybe`, outside which every
// sample is outside. Both ranges keep a small safety margin, so they never disagree with the exact
// test and the pictures stay the same to the byte.

#include <algorithm>
#include <cmath>

#include "eng/image.h"

namespace eng::placeholder {

struct XRange {
    double lo = 1, hi = 0;  // empty when lo > hi
    static XRange none() { return {}; }
    static XRange all() { return {-1e300, 1e300}; }
    XRange intersect(XRange o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
};

constexpr double kMargin = 1e-4;  // design units; far above the rounding of the tests below

struct RoundedRect {
    double x0, y0, x1, y1, r;

    bool inside(double x, double y) const {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    // Inside for sure: the cross left by the four corner squares.
    XRange sure(double y) const {
        if (y >= y0 + r + kMargin && y <= y1 - r - kMargin) return {x0 + kMargin, x1 - kMargin};
        if (y >= y0 + kMargin && y <= y1 - kMargin) return {x0 + r + kMargin, x1 - r - kMargin};
        return XRange::none();
    }
    XRange maybe(double y) const {
        if (y < y0 - kMargin || y > y1 + kMargin) return XRange::none();
        return {x0 - kMargin, x1 + kMargin};
    }
};

// The ellipse filling a w x h box.
struct Ellipse {
    double w, h;

    bool inside(double x, double y) const {
        const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
        return dx * dx + dy * dy <= 1.0;
    }
    double halfWidth(double y) const {
        const double dy = (y - h / 2) / (h / 2);
        const double s = 1.0 - dy * dy;
        return s > 0 ? (w / 2) * std::sqrt(s) : -1.0;
    }
    // Rows less than a unit wide are left to the exact test: there the margin would be too thin.
    XRange sure(double y) const {
        const double hw = halfWidth(y);
        if (hw < 1.0) return XRange::none();
        return {w / 2 - hw + kMargin, w / 2 + hw - kMargin};
    }
    XRange maybe(double y) const {
        if (y < -kMargin || y > h + kMargin) return XRange::none();
        const double hw = std::max(0.0, halfWidth(y));
        return {w / 2 - hw - 1.0, w / 2 + hw + 1.0};
    }
};

// A shape cut to the rows above `limit`.
template <class S>
struct Above {
    S shape;
    double limit;

    bool inside(double x, double y) const { return y < limit && shape.inside(x, y); }
    XRange sure(double y) const { return y < limit - kMargin ? shape.sure(y) : XRange::none(); }
    XRange maybe(double y) const { return y < limit + kMargin ? shape.maybe(y) : XRange::none(); }
};

// A shape cut to the diagonal band |x / w - y / h| < half.
template <class S>
struct DiagonalBand {
    S shape;
    double w, h, half;

    bool inside(double x, double y) const { return shape.inside(x, y) && std::fabs(x / w - y / h) < half; }
    XRange band(double y, double margin) const {
        return {w * (y / h - half) + margin, w * (y / h + half) - margin};
    }
    XRange sure(double y) const { return shape.sure(y).intersect(band(y, kMargin * (1 + w))); }
    XRange maybe(double y) const { return shape.maybe(y).intersect(band(y, -kMargin * (1 + w))); }
};

// Any inside test, with no shortcut: every sample is tested.
template <class F>
struct Tested {
    F test;

    bool inside(double x, double y) const { return test(x, y); }
    XRange sure(double) const { return XRange::none(); }
    XRange maybe(double) const { return XRange::all(); }
};
template <class F>
Tested(F) -> Tested<F>;

// Paints the shape in a straight colour over what is there, coverage = samples inside / 4.
template <class S>
void paintShape(Image& img, Color4B color, const S& shape) {
    const Color4B pm = premultiply(color);
    const int W = img.width();
    auto over = [&](Pixel& dst, int hits) {
        const uint32_t cov = uint32_t(hits) * 255 / 4;
        const Color4B s{uint8_t(mul255(pm.r, cov)), uint8_t(mul255(pm.g, cov)), uint8_t(mul255(pm.b, cov)),
                        uint8_t(mul255(pm.a, cov))};
        const Color4B d = unpackPixel(dst);
        const uint32_t inv = 255 - s.a;
        dst = packPixel(uint8_t(s.r + mul255(d.r, inv)), uint8_t(s.g + mul255(d.g, inv)),
                        uint8_t(s.b + mul255(d.b, inv)), uint8_t(s.a + mul255(d.a, inv)));
    };
    // Pixels whose samples (x + 0.25, x + 0.75) all lie in r / any lies in r.
    auto allIn = [&](XRange r, int& a, int& b) {
        a = int(std::clamp(std::ceil(r.lo - 0.25), 0.0, double(W)));
        b = int(std::clamp(std::floor(r.hi - 0.75), -1.0, double(W - 1)));
    };
    for (int y = 0; y < img.height(); ++y) {
        const double ys[2] = {y + 0.25, y + 0.75};
        const XRange m0 = shape.maybe(ys[0]), m1 = shape.maybe(ys[1]);
        const double mlo = std::min(m0.lo, m1.lo), mhi = std::max(m0.hi, m1.hi);
        if (m0.lo > m0.hi && m1.lo > m1.hi) continue;
        const int from = int(std::clamp(std::floor(mlo - 0.75) - 1, 0.0, double(W)));
        const int to = int(std::clamp(std::ceil(mhi - 0.25) + 1, -1.0, double(W - 1)));
        int sa = 0, sb = -1;
        allIn(shape.sure(ys[0]).intersect(shape.sure(ys[1])), sa, sb);
        Pixel* row = img.row(y);
        for (int x = from; x <= to; ++x) {
            if (x >= sa && x <= sb) {
                over(row[x], 4);
                continue;
            }
            int hits = 0;
            for (double sy : ys)
                for (double sx : {0.25, 0.75}) hits += shape.inside(x + sx, sy);
            if (hits != 0) over(row[x], hits);
        }
    }
}

}  // namespace eng::placeholder

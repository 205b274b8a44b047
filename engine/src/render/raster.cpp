/*
 * Fills triangles into an image, deciding coverage in integer arithmetic on a grid of 1/16 pixel.
 * A caller snaps its corners with snap, gets the texture plane from planeFrom and passes both to
 * fillTriangle. There, one EdgeBound per edge cuts each row down to a single run of pixels. The
 * run then either marks the stencil or goes to a span function chosen once per triangle.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

#include "fixed_point.h"
#include "pixel_ops.h"
#include "spans.h"

namespace eng::raster {
namespace {

constexpr int64_t kOne = 65536;

// One edge's limit on the covered pixels of a row. The edge function at the row's first pixel,
// E(0) = e0, grows by `perRow` from row to row and by `step` from pixel to pixel; a pixel px is
// covered when E(0) + px step >= 0. The limit is floor(e0 / |step|), kept as quotient and
// remainder and stepped from row to row without dividing.
class EdgeBound {
  public:
    EdgeBound() = default;
    EdgeBound(int64_t e0, int64_t perRow, int64_t step) : e0_(e0), perRow_(perRow), step_(step) {
        if (step == 0) return;
        divisor_ = step > 0 ? step : -step;
        // floorDiv rounds towards minus infinity, so the remainder lies in 0..divisor_ - 1 for a
        // negative e0 too. The single carry in nextRow relies on that.
        quotient_ = floorDiv(e0, divisor_);
        remainder_ = e0 - quotient_ * divisor_;
        rowQuotient_ = floorDiv(perRow, divisor_);
        rowRemainder_ = perRow - rowQuotient_ * divisor_;
    }

    // Narrows the row's pixels [lo, hi] to the covered side of the edge.
    void narrow(int64_t& lo, int64_t& hi) const {
        // With e0 = -20 and step = 16 the quotient is -2, so lo becomes 2: E(1) = -4 is outside,
        // E(2) = 12 inside. With step 0 the whole row is on one side; hi = lo - 1 empties it, and
        // the other edges can only shrink the range further.
        if (step_ > 0)
            lo = std::max(lo, -quotient_);  // ceil(-e0 / step)
        else if (step_ < 0)
            hi = std::min(hi, quotient_);
        else if (e0_ < 0)
            hi = lo - 1;
    }

    void nextRow() {
        e0_ += perRow_;
        if (step_ == 0) return;
        quotient_ += rowQuotient_;
        remainder_ += rowRemainder_;
        // Both remainders are below divisor_, so their sum is below twice that and one carry is
        // enough.
        if (remainder_ >= divisor_) {
            ++quotient_;
            remainder_ -= divisor_;
        }
    }

  private:
    int64_t e0_ = 0, perRow_ = 0, step_ = 0;
    int64_t divisor_ = 1, quotient_ = 0, remainder_ = 0, rowQuotient_ = 0, rowRemainder_ = 0;
};

}  // namespace

int64_t snap(double pixels) {
    // 10.3 pixels become 165 units. llround has no defined result for a non-finite value, so the
    // corners must be tested before they come here.
    return std::llround(pixels * 16.0);
}

bool planeFrom(const FixedVertex v[3], const double u[3], const double w[3], UvPlane& plane) {
    const double x0 = double(v[0].x) / 16.0, y0 = double(v[0].y) / 16.0;
    const double ex1 = double(v[1].x) / 16.0 - x0, ey1 = double(v[1].y) / 16.0 - y0;
    const double ex2 = double(v[2].x) / 16.0 - x0, ey2 = double(v[2].y) / 16.0 - y0;
    const double det = ex1 * ey2 - ex2 * ey1;
    // det is twice the signed area. Zero means the snapped corners lie on one line and define no
    // plane; plane is then left untouched.
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double du1 = u[1] - u[0], du2 = u[2] - u[0];
    const double dv1 = w[1] - w[0], dv2 = w[2] - w[0];
    const double dudx = (du1 * ey2 - du2 * ey1) / det;
    const double dudy = (du2 * ex1 - du1 * ex2) / det;
    const double dvdx = (dv1 * ey2 - dv2 * ey1) / det;
    const double dvdy = (dv2 * ex1 - dv1 * ex2) / det;
    // Moves the origin from vertex 0 to (0.5, 0.5), the centre of pixel (0, 0).
    const double u00 = u[0] + dudx * (0.5 - x0) + dudy * (0.5 - y0);
    const double v00 = w[0] + dvdx * (0.5 - x0) + dvdy * (0.5 - y0);
    // Compared after scaling by 65536, so that the llround results below fit in 64 bits.
    constexpr double lim = 9.0e15;
    for (double q : {u00, v00, dudx, dudy, dvdx, dvdy})
        if (!std::isfinite(q) || std::fabs(q * 65536.0) > lim) return false;
    plane.u00 = std::llround(u00 * 65536.0);
    plane.dudx = std::llround(dudx * 65536.0);
    plane.dudy = std::llround(dudy * 65536.0);
    plane.v00 = std::llround(v00 * 65536.0);
    plane.dvdx = std::llround(dvdx * 65536.0);
    plane.dvdy = std::llround(dvdy * 65536.0);
    return true;
}

void fillTriangle(Image& target, const Source& source, FixedVertex a, FixedVertex b, FixedVertex c,
                  const UvPlane& plane, Color4B tint, BlendFunc blend, const State& state) {
    const int64_t area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return;
    // Swapping gives the triangle a positive area, so inside means E >= 0 for all three edges. The
    // plane depends on position and not on vertex order, so it stays valid.
    if (area < 0) std::swap(b, c);

    const int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Pixel (px, py) is covered when its centre (16 px + 8, 16 py + 8) is inside.
    const int64_t bx0 = std::max<int64_t>(state.clip.x0, ceilDiv(minX - 8, 16));
    // clip.x1 is exclusive, hence the - 1. For maxX = 40 the last pixel is 2, whose centre lies
    // exactly at 40; for maxX = 39 it is 1.
    const int64_t bx1 = std::min<int64_t>(state.clip.x1 - 1, floorDiv(maxX - 8, 16));
    const int64_t by0 = std::max<int64_t>(state.clip.y0, ceilDiv(minY - 8, 16));
    const int64_t by1 = std::min<int64_t>(state.clip.y1 - 1, floorDiv(maxY - 8, 16));
    if (bx0 > bx1 || by0 > by1) return;

    const FixedVertex vs[3] = {a, b, c};
    EdgeBound edges[3];
    for (int i = 0; i < 3; ++i) {
        const FixedVertex& p = vs[i];
        const FixedVertex& q = vs[(i + 1) % 3];
        // Two triangles on either side of a shared edge walk it in opposite directions, so exactly
        // one of them sees it as topLeft. The other gets the bias -1, which turns E >= 0 into E >
        // 0 for integers. A pixel centre on the edge is thus blended once, not twice or not at
        // all.
        const int64_t dx = q.x - p.x, dy = q.y - p.y;
        // Top-left rule: pixels exactly on a top or left edge belong to the triangle.
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        // E(px) = dx (cy - ay) - dy (16 px + 8 - ax) + bias >= 0, with cy = 16 py + 8.
        const int64_t e0 = dx * (16 * by0 + 8 - p.y) - dy * (8 - p.x) + (topLeft ? 0 : -1);
        edges[i] = EdgeBound(e0, 16 * dx, -16 * dy);
    }

    const bool textured = source.texels != nullptr;
    // True when pixels map one to one to texels, mirrored or not, and pixel centres fall on texel
    // centres: the low 16 bits are the fraction, and a half is 32768.
    const bool aligned = textured && (plane.dudx == kOne || plane.dudx == -kOne) && plane.dvdx == 0 &&
                         plane.dudy == 0 && (plane.dvdy == kOne || plane.dvdy == -kOne) &&
                         (plane.u00 & 0xFFFF) == kOne / 2 && (plane.v00 & 0xFFFF) == kOne / 2;
    SpanSource span{source.texels, source.width, source.height,   plane.dudx,
                    plane.dvdx,    tint,         packPixel(tint), blend};
    const SpanFn fn = selectSpan(span, aligned, state.stencilMode == DrawContext::StencilMode::Equal);
    const int W = target.width();

    for (int64_t py = by0; py <= by1; ++py) {
        int64_t lo = bx0, hi = bx1;
        // Each edge has to step on every row, even one that comes out empty, or its quotient would
        // no longer belong to py.
        for (EdgeBound& e : edges) {
            e.narrow(lo, hi);
            e.nextRow();
        }
        if (lo > hi) continue;
        const int x0 = int(lo), x1 = int(hi), y = int(py);
        if (state.stencilMode == DrawContext::StencilMode::Write) {
            uint8_t* st = state.stencil + std::size_t(y) * std::size_t(W);
            int64_t u = plane.u00 + lo * plane.dudx + py * plane.dudy;
            int64_t v = plane.v00 + lo * plane.dvdx + py * plane.dvdy;
            for (int x = x0; x <= x1; ++x, u += plane.dudx, v += plane.dvdx) {
                if (st[x] != state.stencilBase) continue;
                if (!state.thresholdOff) {
                    const uint32_t texA =
                        textured ? (sampleClamped(source.texels, source.width, source.height, u, v) >> 24)
                                 : 255;
                    // An alpha equal to the threshold does not mark the pixel.
                    if (mul255(texA, tint.a) <= state.alphaThreshold) continue;
                }
                st[x] = state.stencilRef;
            }
            // Takes in the whole run, including pixels skipped above. endClip compares each value
            // again, so a box that is too large only costs time.
            DrawContext::PixelRect& mb = *state.maskBounds;
            if (mb.empty())
                mb = {x0, y, x1 + 1, y + 1};
            else
                mb = {std::min(mb.x0, x0), std::min(mb.y0, y), std::max(mb.x1, x1 + 1),
                      std::max(mb.y1, y + 1)};
            continue;
        }
        const uint8_t* stRow = state.stencilMode == DrawContext::StencilMode::Equal
                                   ? state.stencil + std::size_t(y) * std::size_t(W)
                                   : nullptr;
        // Computed afresh from the plane for each row, because lo differs from row to row.
        const int64_t u = plane.u00 + lo * plane.dudx + py * plane.dudy;
        const int64_t v = plane.v00 + lo * plane.dvdx + py * plane.dvdy;
        fn(span, target.row(y), stRow, state.stencilRef, x0, x1, u, v);
    }
}

}  // namespace eng::raster

#include "raster.h"

#include <algorithm>
#include <cmath>

namespace eng::raster {
namespace {

constexpr int64_t kOne = 65536;

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}
int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

// Each channel times f / 255, rounded to nearest.
inline Pixel scalePixel(Pixel p, uint32_t f) {
    uint32_t rb = (p & 0xFF00FFu) * f + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ag = ((p >> 8) & 0xFF00FFu) * f + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

inline Pixel modulate(Pixel p, Color4B t) {
    return Pixel(mul255(p & 0xFF, t.r)) | (Pixel(mul255((p >> 8) & 0xFF, t.g)) << 8) |
           (Pixel(mul255((p >> 16) & 0xFF, t.b)) << 16) | (Pixel(mul255(p >> 24, t.a)) << 24);
}

// Linear mix of two pixels with weight f (0..255) for b.
inline Pixel lerpPixel(Pixel a, Pixel b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

inline Pixel addSaturate(Pixel a, Pixel b) {
    Pixel out = 0;
    for (int s = 0; s < 32; s += 8) {
        const uint32_t v = ((a >> s) & 0xFF) + ((b >> s) & 0xFF);
        out |= Pixel(v > 255 ? 255 : v) << s;
    }
    return out;
}

enum class Kind { Normal, Additive, Erase, General };

Kind kindOf(BlendFunc f) {
    if (f == BlendFunc::normal()) return Kind::Normal;
    if (f == BlendFunc::additive()) return Kind::Additive;
    if (f == BlendFunc::erase()) return Kind::Erase;
    return Kind::General;
}

struct Sampler {
    const Pixel* texels;
    int w, h;

    inline Pixel bilinear(int64_t u, int64_t v) const {
        const int64_t uu = u - kOne / 2, vv = v - kOne / 2;
        const int64_t x0 = uu >> 16, y0 = vv >> 16;
        const uint32_t fx = uint32_t((uu >> 8) & 0xFF), fy = uint32_t((vv >> 8) & 0xFF);
        if (uint64_t(x0) < uint64_t(w - 1) && uint64_t(y0) < uint64_t(h - 1)) {
            // Inside: no clamping needed.
            const Pixel* p = texels + y0 * w + x0;
            const Pixel a = p[0], b = p[1], c = p[w], d = p[w + 1];
            if ((a | b | c | d) == 0) return 0;
            return lerpPixel(lerpPixel(a, b, fx), lerpPixel(c, d, fx), fy);
        }
        const int64_t cx0 = std::clamp<int64_t>(x0, 0, w - 1), cx1 = std::clamp<int64_t>(x0 + 1, 0, w - 1);
        const int64_t cy0 = std::clamp<int64_t>(y0, 0, h - 1), cy1 = std::clamp<int64_t>(y0 + 1, 0, h - 1);
        const Pixel* r0 = texels + cy0 * w;
        const Pixel* r1 = texels + cy1 * w;
        return lerpPixel(lerpPixel(r0[cx0], r0[cx1], fx), lerpPixel(r1[cx0], r1[cx1], fx), fy);
    }
};

template <Kind K>
inline void blendInto(Pixel& d, Pixel s, BlendFunc f) {
    const uint32_t sa = s >> 24;
    if constexpr (K == Kind::Normal) {
        if (sa == 255)
            d = s;
        else if (s != 0)
            d = s + scalePixel(d, 255 - sa);
    } else if constexpr (K == Kind::Additive) {
        if (s != 0) d = addSaturate(s, d);
    } else if constexpr (K == Kind::Erase) {
        if (sa != 0) d = scalePixel(d, 255 - sa);
    } else {
        d = blendPixel(s, d, f);
    }
}

// One span of pixels [x0, x1] of a row. Exact: texel centres land on pixel centres at scale 1
// without rotation, so the texels are copied without filtering.
template <Kind K, bool Textured, bool Tinted, bool Exact>
void span(Pixel* row, const uint8_t* stencilRow, uint8_t ref, int x0, int x1, int64_t u, int64_t v,
          const UvPlane& p, const Sampler& sampler, Color4B tint, Pixel solid, BlendFunc f) {
    const Sampler smp = sampler;
    const int64_t dudx = p.dudx, dvdx = p.dvdx;
    if constexpr (Exact) {
        const Pixel* trow = smp.texels + std::clamp<int64_t>(v >> 16, 0, smp.h - 1) * smp.w;
        const int64_t t0 = (u >> 16) - x0, last = smp.w - 1;
        for (int x = x0; x <= x1; ++x) {
            if (stencilRow && stencilRow[x] != ref) continue;
            Pixel s = trow[std::clamp<int64_t>(t0 + x, 0, last)];
            if constexpr (Tinted) s = modulate(s, tint);
            blendInto<K>(row[x], s, f);
        }
        return;
    }
    for (int x = x0; x <= x1; ++x, u += dudx, v += dvdx) {
        if (stencilRow && stencilRow[x] != ref) continue;
        Pixel s;
        if constexpr (!Textured) {
            s = solid;
        } else {
            s = smp.bilinear(u, v);
            if constexpr (Tinted) s = modulate(s, tint);
        }
        blendInto<K>(row[x], s, f);
    }
}

using SpanFn = void (*)(Pixel*, const uint8_t*, uint8_t, int, int, int64_t, int64_t, const UvPlane&,
                        const Sampler&, Color4B, Pixel, BlendFunc);

template <Kind K>
SpanFn pickForKind(bool textured, bool tinted, bool exact) {
    if (!textured) return span<K, false, false, false>;
    if (tinted) return exact ? span<K, true, true, true> : span<K, true, true, false>;
    return exact ? span<K, true, false, true> : span<K, true, false, false>;
}

SpanFn pickSpan(Kind k, bool textured, bool tinted, bool exact) {
    switch (k) {
        case Kind::Normal:
            return pickForKind<Kind::Normal>(textured, tinted, exact);
        case Kind::Additive:
            return pickForKind<Kind::Additive>(textured, tinted, exact);
        case Kind::Erase:
            return pickForKind<Kind::Erase>(textured, tinted, exact);
        case Kind::General:
            break;
    }
    return pickForKind<Kind::General>(textured, tinted, exact);
}

}  // namespace

int64_t snap(double pixels) {
    return std::llround(pixels * 16.0);
}

bool planeFrom(const FixedVertex v[3], const double u[3], const double w[3], UvPlane& plane) {
    const double x0 = double(v[0].x) / 16.0, y0 = double(v[0].y) / 16.0;
    const double ex1 = double(v[1].x) / 16.0 - x0, ey1 = double(v[1].y) / 16.0 - y0;
    const double ex2 = double(v[2].x) / 16.0 - x0, ey2 = double(v[2].y) / 16.0 - y0;
    const double det = ex1 * ey2 - ex2 * ey1;
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double du1 = u[1] - u[0], du2 = u[2] - u[0];
    const double dv1 = w[1] - w[0], dv2 = w[2] - w[0];
    const double dudx = (du1 * ey2 - du2 * ey1) / det;
    const double dudy = (du2 * ex1 - du1 * ex2) / det;
    const double dvdx = (dv1 * ey2 - dv2 * ey1) / det;
    const double dvdy = (dv2 * ex1 - dv1 * ex2) / det;
    const double u00 = u[0] + dudx * (0.5 - x0) + dudy * (0.5 - y0);
    const double v00 = w[0] + dvdx * (0.5 - x0) + dvdy * (0.5 - y0);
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
    if (area < 0) std::swap(b, c);

    const int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Pixel (px, py) is covered when its centre (16 px + 8, 16 py + 8) is inside.
    const int64_t bx0 = std::max<int64_t>(state.clip.x0, ceilDiv(minX - 8, 16));
    const int64_t bx1 = std::min<int64_t>(state.clip.x1 - 1, floorDiv(maxX - 8, 16));
    const int64_t by0 = std::max<int64_t>(state.clip.y0, ceilDiv(minY - 8, 16));
    const int64_t by1 = std::min<int64_t>(state.clip.y1 - 1, floorDiv(maxY - 8, 16));
    if (bx0 > bx1 || by0 > by1) return;

    struct Edge {
        int64_t dx, dy, ax, ay, bias;
    };
    const FixedVertex vs[3] = {a, b, c};
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const FixedVertex& p = vs[i];
        const FixedVertex& q = vs[(i + 1) % 3];
        const int64_t dx = q.x - p.x, dy = q.y - p.y;
        // Top-left rule: pixels exactly on a top or left edge belong to the triangle.
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        edges[i] = {dx, dy, p.x, p.y, topLeft ? 0 : -1};
    }

    const bool textured = source.texels != nullptr;
    const bool tinted = !(tint == Color4B{255, 255, 255, 255});
    const bool exact = textured && plane.dudx == kOne && plane.dvdx == 0 && plane.dudy == 0 &&
                       (plane.dvdy == kOne || plane.dvdy == -kOne) && (plane.u00 & 0xFFFF) == kOne / 2 &&
                       (plane.v00 & 0xFFFF) == kOne / 2;
    const Sampler smp{source.texels, source.width, source.height};
    const Kind kind = kindOf(blend);
    const SpanFn fn = pickSpan(kind, textured, tinted, exact);
    const Pixel solid = packPixel(tint);
    const int W = target.width();

    for (int64_t py = by0; py <= by1; ++py) {
        const int64_t cy = 16 * py + 8;
        int64_t lo = bx0, hi = bx1;
        for (const Edge& e : edges) {
            // E(px) = dx (cy - ay) - dy (16 px + 8 - ax) + bias >= 0
            const int64_t e0 = e.dx * (cy - e.ay) - e.dy * (8 - e.ax) + e.bias;
            const int64_t step = -16 * e.dy;
            if (step > 0)
                lo = std::max(lo, ceilDiv(-e0, step));
            else if (step < 0)
                hi = std::min(hi, floorDiv(e0, -step));
            else if (e0 < 0)
                hi = lo - 1;
        }
        if (lo > hi) continue;
        const int x0 = int(lo), x1 = int(hi), y = int(py);
        if (state.stencilMode == DrawContext::StencilMode::Write) {
            uint8_t* st = state.stencil + std::size_t(y) * std::size_t(W);
            const uint8_t below = uint8_t(state.stencilRef - 1);
            int64_t u = plane.u00 + lo * plane.dudx + py * plane.dudy;
            int64_t v = plane.v00 + lo * plane.dvdx + py * plane.dvdy;
            for (int x = x0; x <= x1; ++x, u += plane.dudx, v += plane.dvdx) {
                if (st[x] != below) continue;
                if (!state.thresholdOff) {
                    const uint32_t texA = textured ? (smp.bilinear(u, v) >> 24) : 255;
                    if (mul255(texA, tint.a) <= state.alphaThreshold) continue;
                }
                st[x] = state.stencilRef;
            }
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
        const int64_t u = plane.u00 + lo * plane.dudx + py * plane.dudy;
        const int64_t v = plane.v00 + lo * plane.dvdx + py * plane.dvdy;
        fn(target.row(y), stRow, state.stencilRef, x0, x1, u, v, plane, smp, tint, solid, blend);
    }
}

}  // namespace eng::raster

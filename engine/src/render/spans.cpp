#include "spans.h"

#include <algorithm>
#include <cstring>

#include "fixed_point.h"
#include "pixel_ops.h"

namespace eng::raster {
namespace {

enum class Mode { Normal, Additive, Erase, General };
enum class Tint { None, Opacity, Colour };

template <Mode M>
inline Pixel blendOver(Pixel d, Pixel s, BlendFunc f) {
    if constexpr (M == Mode::Normal)
        return s + scalePixel(d, 255 - (s >> 24));
    else if constexpr (M == Mode::Additive)
        return addSaturate(s, d);
    else if constexpr (M == Mode::Erase)
        return scalePixel(d, 255 - (s >> 24));
    else
        return blendPixel(s, d, f);
}

// Whether a fully transparent source pixel leaves the destination as it is.
template <Mode M>
constexpr bool kClearKeepsDestination = M != Mode::General;

template <Tint T>
inline Pixel applyTint(Pixel s, Color4B t) {
    if constexpr (T == Tint::None)
        return s;
    else if constexpr (T == Tint::Opacity)
        return scalePixel(s, t.a);
    else
        return modulate(s, t);
}

// The tint of the last texel seen, kept for the next: flat areas tint once.
template <Tint T>
struct TintMemo {
    Color4B tint;
    Pixel in = 0, out = 0;  // a clear texel stays clear under any tint

    Pixel operator()(Pixel s) {
        if constexpr (T == Tint::None) {
            return s;
        } else {
            if (s != in) {
                in = s;
                out = applyTint<T>(s, tint);
            }
            return out;
        }
    }
};

// n pixels from a run of source texels read with a fixed step (1 forwards, -1 backwards, 0 the
// same texel throughout). Runs are looked at in blocks of eight: a clear block is skipped, an opaque
// one is copied when nothing changes its pixels on the way.
template <Mode M, Tint T, int Step>
void blendRun(const SpanSource& src, Pixel* d, const Pixel* s, int n) {
    TintMemo<T> tinted{src.tint};
    const BlendFunc f = src.blend;
    int i = 0;
    if constexpr (kClearKeepsDestination<M>) {
        constexpr int kBlock = 8;
        for (; i + kBlock <= n; i += kBlock, s += kBlock * Step) {
            Pixel all = ~Pixel(0), any = 0;
            for (int k = 0; k < kBlock; ++k) {
                all &= s[k * Step];
                any |= s[k * Step];
            }
            if (any == 0) continue;
            if constexpr (M == Mode::Normal && T == Tint::None) {
                if ((all >> 24) == 255) {
                    if constexpr (Step == 1)
                        std::memcpy(d + i, s, kBlock * sizeof(Pixel));
                    else
                        for (int k = 0; k < kBlock; ++k) d[i + k] = s[k * Step];
                    continue;
                }
            }
            for (int k = 0; k < kBlock; ++k) d[i + k] = blendOver<M>(d[i + k], tinted(s[k * Step]), f);
        }
    }
    for (; i < n; ++i, s += Step) d[i] = blendOver<M>(d[i], tinted(*s), f);
}

// The same under a stencil test.
template <Mode M, Tint T>
void blendRunStencilled(const SpanSource& src, Pixel* d, const Pixel* s, int step, int n, const uint8_t* st,
                        uint8_t ref) {
    for (int i = 0; i < n; ++i, s += step)
        if (st[i] == ref) d[i] = blendOver<M>(d[i], applyTint<T>(*s, src.tint), src.blend);
}

template <Mode M, Tint T, bool Stencilled, int Step>
inline void run(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x, int end,
                const Pixel* s) {
    if (end <= x) return;
    if constexpr (Stencilled)
        blendRunStencilled<M, T>(src, row + x, s, Step, end - x, st + x, ref);
    else
        blendRun<M, T, Step>(src, row + x, s, end - x);
}

template <Mode M, bool Stencilled>
void solidSpan(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x0, int x1, int64_t,
               int64_t) {
    run<M, Tint::None, Stencilled, 0>(src, row, st, ref, x0, x1 + 1, &src.solid);
}

template <Mode M, Tint T, bool Stencilled>
void alignedSpan(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x0, int x1, int64_t u,
                 int64_t v) {
    const int w = src.width;
    const Pixel* trow = src.texels + std::clamp<int64_t>(v >> 16, 0, src.height - 1) * w;
    const int64_t t0 = u >> 16;
    const bool forward = src.dudx > 0;
    // Pixel x reads texel t0 +/- (x - x0); pixels reading beyond the row take its edge texel.
    const int64_t lo = forward ? x0 - t0 : x0 + t0 - (w - 1);
    const int64_t hi = forward ? x0 - t0 + (w - 1) : x0 + t0;
    const int a = int(std::clamp<int64_t>(lo, x0, int64_t(x1) + 1));
    const int b = std::max(a, int(std::clamp<int64_t>(hi + 1, x0, int64_t(x1) + 1)));
    const Pixel* first = &trow[0];
    const Pixel* last = &trow[w - 1];
    run<M, T, Stencilled, 0>(src, row, st, ref, x0, a, forward ? first : last);
    if (a < b) {
        const int64_t ta = forward ? t0 + (a - x0) : t0 - (a - x0);
        if (forward)
            run<M, T, Stencilled, 1>(src, row, st, ref, a, b, trow + ta);
        else
            run<M, T, Stencilled, -1>(src, row, st, ref, a, b, trow + ta);
    }
    run<M, T, Stencilled, 0>(src, row, st, ref, b, x1 + 1, forward ? last : first);
}

// Narrows [lo, hi] to the offsets i with low <= a + i k <= high.
void keepWhere(int64_t a, int64_t k, int64_t low, int64_t high, int64_t& lo, int64_t& hi) {
    if (k == 0) {
        if (a < low || a > high) hi = lo - 1;
        return;
    }
    if (k > 0) {
        lo = std::max(lo, ceilDiv(low - a, k));
        hi = std::min(hi, floorDiv(high - a, k));
    } else {
        lo = std::max(lo, ceilDiv(a - high, -k));
        hi = std::min(hi, floorDiv(a - low, -k));
    }
}

template <Mode M, Tint T, bool Stencilled>
void clampedPixels(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x, int end,
                   int64_t u, int64_t v) {
    for (; x < end; ++x, u += src.dudx, v += src.dvdx) {
        if constexpr (Stencilled)
            if (st[x] != ref) continue;
        const Pixel s = sampleClamped(src.texels, src.width, src.height, u, v);
        row[x] = blendOver<M>(row[x], applyTint<T>(s, src.tint), src.blend);
    }
}

template <Mode M, Tint T, bool Stencilled>
void bilinearSpan(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x0, int x1,
                  int64_t u, int64_t v) {
    const int w = src.width;
    const int64_t dudx = src.dudx, dvdx = src.dvdx;
    // Pixels whose four texels all lie inside the picture need no clamping.
    int64_t lo = 0, hi = x1 - x0;
    keepWhere(u - 32768, dudx, 0, int64_t(w - 1) * 65536 - 1, lo, hi);
    keepWhere(v - 32768, dvdx, 0, int64_t(src.height - 1) * 65536 - 1, lo, hi);
    if (lo > hi) {
        clampedPixels<M, T, Stencilled>(src, row, st, ref, x0, x1 + 1, u, v);
        return;
    }
    const int a = x0 + int(lo), b = x0 + int(hi) + 1;
    clampedPixels<M, T, Stencilled>(src, row, st, ref, x0, a, u, v);
    int64_t uu = u + lo * dudx - 32768, vv = v + lo * dvdx - 32768;
    const Pixel* texels = src.texels;
    TintMemo<T> tinted{src.tint};
    const BlendFunc f = src.blend;
    for (int x = a; x < b; ++x, uu += dudx, vv += dvdx) {
        if constexpr (Stencilled)
            if (st[x] != ref) continue;
        const Pixel* p = texels + (vv >> 16) * w + (uu >> 16);
        const Pixel p00 = p[0], p01 = p[1], p10 = p[w], p11 = p[w + 1];
        if constexpr (kClearKeepsDestination<M>)
            if ((p00 | p01 | p10 | p11) == 0) continue;
        Pixel s = p00;
        // Four equal texels filter to themselves: flat areas skip the weights.
        if (((p00 ^ p01) | (p00 ^ p10) | (p00 ^ p11)) != 0) {
            const uint32_t fx = uint32_t(uu >> 8) & 0xFF, fy = uint32_t(vv >> 8) & 0xFF;
            s = lerpPixel(lerpPixel(p00, p01, fx), lerpPixel(p10, p11, fx), fy);
        }
        if constexpr (M == Mode::Normal && T == Tint::None)
            if ((s >> 24) == 255) {
                row[x] = s;
                continue;
            }
        row[x] = blendOver<M>(row[x], tinted(s), f);
    }
    clampedPixels<M, T, Stencilled>(src, row, st, ref, b, x1 + 1, uu + 32768, vv + 32768);
}

template <Mode M, Tint T, bool Stencilled>
SpanFn pickSampling(bool texelAligned) {
    return texelAligned ? alignedSpan<M, T, Stencilled> : bilinearSpan<M, T, Stencilled>;
}

template <Mode M, bool Stencilled>
SpanFn pickTint(const SpanSource& src, bool texelAligned) {
    if (!src.texels) return solidSpan<M, Stencilled>;
    const Color4B t = src.tint;
    if (t == Color4B{255, 255, 255, 255}) return pickSampling<M, Tint::None, Stencilled>(texelAligned);
    // White at some opacity: one scale of all four channels.
    if (t.r == t.a && t.g == t.a && t.b == t.a)
        return pickSampling<M, Tint::Opacity, Stencilled>(texelAligned);
    return pickSampling<M, Tint::Colour, Stencilled>(texelAligned);
}

template <Mode M>
SpanFn pickStencil(const SpanSource& src, bool texelAligned, bool stencilled) {
    return stencilled ? pickTint<M, true>(src, texelAligned) : pickTint<M, false>(src, texelAligned);
}

}  // namespace

SpanFn selectSpan(const SpanSource& src, bool texelAligned, bool stencilled) {
    const BlendFunc f = src.blend;
    if (f == BlendFunc::normal()) return pickStencil<Mode::Normal>(src, texelAligned, stencilled);
    if (f == BlendFunc::additive()) return pickStencil<Mode::Additive>(src, texelAligned, stencilled);
    if (f == BlendFunc::erase()) return pickStencil<Mode::Erase>(src, texelAligned, stencilled);
    return pickStencil<Mode::General>(src, texelAligned, stencilled);
}

}  // namespace eng::raster

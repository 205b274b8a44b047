#include "spans.h"

#include <algorithm>
#include <cstring>

#include "pixel_lanes.h"
#include "pixel_ops.h"

namespace eng::raster {
namespace {

enum class Mode { Normal, Additive, Erase, General };
enum class Tint { None, Modulate };

// Spans are worked through in pieces of this many pixels: source pixels that are not read straight
// from the texture (filtered, mirrored, repeated) are gathered into a buffer of this size first.
constexpr int kChunk = 256;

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

template <Tint T>
inline Pixel applyTint(Pixel s, Color4B t) {
    if constexpr (T == Tint::None)
        return s;
    else
        return modulate(s, t);
}

// Four source pixels tinted and blended into four destination pixels, as blendOver does one. The
// source-over sum is taken on packed words so that it matches blendOver to the bit.
template <Mode M, Tint T>
inline void blendFour(Pixel* d, const Pixel* s, lanes::Channels tint) {
    using namespace lanes;
    Bytes sb = loadBytes(s);
    if constexpr (T == Tint::Modulate) sb = narrow(mul255(widen(sb), tint));
    const Channels dc = widen(loadBytes(d));
    if constexpr (M == Mode::Normal)
        storeWords(d, asWords(narrow(mul255(dc, 255 - alphas(widen(sb))))) + asWords(sb));
    else if constexpr (M == Mode::Additive)
        storeWords(d, asWords(narrow(addSaturating(widen(sb), dc))));
    else
        storeWords(d, asWords(narrow(mul255(dc, 255 - alphas(widen(sb))))));
}

// n source pixels tinted and blended into d; with a stencil row, only where it holds `ref`.
template <Mode M, Tint T, bool Stencilled>
void composite(const SpanSource& src, Pixel* d, const Pixel* s, int n, const uint8_t* st, uint8_t ref) {
    const BlendFunc f = src.blend;
    if constexpr (Stencilled) {
        for (int i = 0; i < n; ++i)
            if (st[i] == ref) d[i] = blendOver<M>(d[i], applyTint<T>(s[i], src.tint), f);
        return;
    }
    int i = 0;
    if constexpr (M != Mode::General) {
        const lanes::Channels tint = lanes::widen(lanes::asBytes(lanes::Words{} + packPixel(src.tint)));
        for (; i + lanes::kPixels <= n; i += lanes::kPixels) {
            uint64_t q[2];
            std::memcpy(&q[0], s + i, sizeof q[0]);
            std::memcpy(&q[1], s + i + 2, sizeof q[1]);
            if ((q[0] | q[1]) == 0) continue;  // clear texels leave the destination as it is
            if constexpr (M == Mode::Normal && T == Tint::None) {
                // Opaque texels replace it, without reading it.
                constexpr uint64_t kAlphas = 0xFF000000FF000000u;
                if ((q[0] & q[1] & kAlphas) == kAlphas) {
                    std::memcpy(d + i, q, sizeof q);
                    continue;
                }
            }
            blendFour<M, T>(d + i, s + i, tint);
        }
    }
    for (; i < n; ++i) d[i] = blendOver<M>(d[i], applyTint<T>(s[i], src.tint), f);
}

template <Mode M, Tint T, bool Stencilled>
inline void compositeAt(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x, int n,
                        const Pixel* s) {
    composite<M, T, Stencilled>(src, row + x, s, n, Stencilled ? st + x : nullptr, ref);
}

// Pixels x..end-1 all take the source pixel p.
template <Mode M, Tint T, bool Stencilled>
void compositeRepeated(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x, int end,
                       Pixel p) {
    if (end <= x) return;
    alignas(16) Pixel buf[kChunk];
    std::fill_n(buf, std::min(kChunk, end - x), p);
    for (; x < end; x += kChunk)
        compositeAt<M, T, Stencilled>(src, row, st, ref, x, std::min(kChunk, end - x), buf);
}

template <Mode M, bool Stencilled>
void solidSpan(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x0, int x1, int64_t,
               int64_t) {
    compositeRepeated<M, Tint::None, Stencilled>(src, row, st, ref, x0, x1 + 1, src.solid);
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
    const Pixel first = trow[0], last = trow[w - 1];
    compositeRepeated<M, T, Stencilled>(src, row, st, ref, x0, a, forward ? first : last);
    if (a < b) {
        const int64_t ta = forward ? t0 + (a - x0) : t0 - (a - x0);
        if (forward) {
            compositeAt<M, T, Stencilled>(src, row, st, ref, a, b - a, trow + ta);
        } else {
            alignas(16) Pixel buf[kChunk];
            for (int x = a; x < b; x += kChunk) {
                const int n = std::min(kChunk, b - x);
                const Pixel* s = trow + ta - (x - a);
                for (int i = 0; i < n; ++i) buf[i] = s[-i];
                compositeAt<M, T, Stencilled>(src, row, st, ref, x, n, buf);
            }
        }
    }
    compositeRepeated<M, T, Stencilled>(src, row, st, ref, b, x1 + 1, forward ? last : first);
}

// The texels around a sample point inside the picture, as the pairs of the rows above and below
// it (left texel in the low half), and its weights.
struct Footprint {
    uint64_t top, bottom;
    uint32_t fx, fy;
};

// The sample of pixel offset j from the span's start (u, v).
inline Footprint footprint(const SpanSource& src, int64_t u, int64_t v, int64_t j) {
    const int64_t uu = u + j * src.dudx - 32768, vv = v + j * src.dvdx - 32768;
    const Pixel* p = src.texels + (vv >> 16) * src.width + (uu >> 16);
    Footprint f;
    std::memcpy(&f.top, p, sizeof f.top);
    std::memcpy(&f.bottom, p + src.width, sizeof f.bottom);
    f.fx = uint32_t(uu >> 8) & 0xFF;
    f.fy = uint32_t(vv >> 8) & 0xFF;
    return f;
}

// Filters the samples out[at[k]] (pixel offset j0 + at[k]), four at a time.
void filterAt(const SpanSource& src, int64_t u, int64_t v, int64_t j0, const int* at, int count, Pixel* out) {
    using namespace lanes;
    int k = 0;
    for (; k + kPixels <= count; k += kPixels) {
        Footprint f[kPixels];
        for (int i = 0; i < kPixels; ++i) f[i] = footprint(src, u, v, j0 + at[k + i]);
        auto texels = [&](uint64_t Footprint::*pair, int shift) {
            return widen(asBytes(Words{uint32_t((f[0].*pair) >> shift), uint32_t((f[1].*pair) >> shift),
                                       uint32_t((f[2].*pair) >> shift), uint32_t((f[3].*pair) >> shift)}));
        };
        const Channels fx = spread(f[0].fx, f[1].fx, f[2].fx, f[3].fx);
        const Channels fy = spread(f[0].fy, f[1].fy, f[2].fy, f[3].fy);
        const Channels top = lerp(texels(&Footprint::top, 0), texels(&Footprint::top, 32), fx);
        const Channels bottom = lerp(texels(&Footprint::bottom, 0), texels(&Footprint::bottom, 32), fx);
        const Words result = asWords(narrow(lerp(top, bottom, fy)));
        for (int i = 0; i < kPixels; ++i) out[at[k + i]] = result[i];
    }
    for (; k < count; ++k) {
        const Footprint f = footprint(src, u, v, j0 + at[k]);
        out[at[k]] = lerpPixel(lerpPixel(Pixel(f.top), Pixel(f.top >> 32), f.fx),
                               lerpPixel(Pixel(f.bottom), Pixel(f.bottom >> 32), f.fx), f.fy);
    }
}

// Bilinear samples of n consecutive pixels, pixel i at offset j0 + i from the span's start (u, v);
// offsets inner0..inner1 need no clamping. Most samples of a picture lie where four equal texels
// filter to themselves: every sample first takes its top-left texel, without a branch, and the
// others are filtered together afterwards.
void sampleRun(const SpanSource& src, Pixel* out, int64_t j0, int n, int64_t inner0, int64_t inner1,
               int64_t u, int64_t v) {
    const Pixel* texels = src.texels;
    const int w = src.width, h = src.height;
    const int64_t dudx = src.dudx, dvdx = src.dvdx;
    const int a = int(std::clamp<int64_t>(inner0 - j0, 0, n));
    const int b = int(std::clamp<int64_t>(inner1 + 1 - j0, a, n));
    auto clamped = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            out[i] = sampleClamped(texels, w, h, u + (j0 + i) * dudx, v + (j0 + i) * dvdx);
    };
    clamped(0, a);
    int64_t uu = u + (j0 + a) * dudx - 32768, vv = v + (j0 + a) * dvdx - 32768;
    int mixed[kChunk + 1];  // one spare: every sample writes its entry, flat ones are overwritten
    int count = 0;
    auto takeTopLeft = [&](int i, const Pixel* p) {
        uint64_t top, bottom;
        std::memcpy(&top, p, sizeof top);
        std::memcpy(&bottom, p + w, sizeof bottom);
        out[i] = Pixel(top);
        mixed[count] = i;
        count += (top != bottom) | (uint32_t(top) != uint32_t(top >> 32));
    };
    if (dvdx == 0) {
        // Unturned pictures keep to one pair of rows along the span.
        const Pixel* pairRow = texels + (vv >> 16) * w;
        for (int i = a; i < b; ++i, uu += dudx) takeTopLeft(i, pairRow + (uu >> 16));
    } else {
        for (int i = a; i < b; ++i, uu += dudx, vv += dvdx)
            takeTopLeft(i, texels + (vv >> 16) * w + (uu >> 16));
    }
    filterAt(src, u, v, j0, mixed, count, out);
    clamped(b, n);
}

template <Mode M, Tint T, bool Stencilled>
void bilinearSpan(const SpanSource& src, Pixel* row, const uint8_t* st, uint8_t ref, int x0, int x1,
                  int64_t u, int64_t v) {
    // Offsets whose four texels all lie inside the picture need no clamping. They form one run
    // (u and v are linear along the span), found by trimming the clamped pixels off both ends:
    // usually a pixel or two, and never more than are sampled with clamping anyway.
    const int64_t uMax = int64_t(src.width - 1) * 65536 - 1, vMax = int64_t(src.height - 1) * 65536 - 1;
    auto inside = [&](int64_t j) {
        const int64_t uu = u + j * src.dudx - 32768, vv = v + j * src.dvdx - 32768;
        return uu >= 0 && uu <= uMax && vv >= 0 && vv <= vMax;
    };
    int64_t lo = 0, hi = x1 - x0;
    while (lo <= hi && !inside(lo)) ++lo;
    while (hi >= lo && !inside(hi)) --hi;
    alignas(16) Pixel buf[kChunk];
    for (int x = x0; x <= x1; x += kChunk) {
        const int n = std::min(kChunk, x1 + 1 - x);
        sampleRun(src, buf, x - x0, n, lo, hi, u, v);
        compositeAt<M, T, Stencilled>(src, row, st, ref, x, n, buf);
    }
}

template <Mode M, Tint T, bool Stencilled>
SpanFn pickSampling(const SpanSource& src, bool texelAligned) {
    if (!src.texels) return solidSpan<M, Stencilled>;
    return texelAligned ? alignedSpan<M, T, Stencilled> : bilinearSpan<M, T, Stencilled>;
}

template <Mode M, bool Stencilled>
SpanFn pickTint(const SpanSource& src, bool texelAligned) {
    if (src.tint == Color4B{255, 255, 255, 255})
        return pickSampling<M, Tint::None, Stencilled>(src, texelAligned);
    return pickSampling<M, Tint::Modulate, Stencilled>(src, texelAligned);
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

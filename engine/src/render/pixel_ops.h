#pragma once

// Arithmetic on packed premultiplied RGBA8 pixels. Two channels at a time: the red/blue pair and
// the green/alpha pair each sit in one 32-bit word with 8 spare bits above every channel, so one
// multiply works on two channels without carries between them.

#include <algorithm>
#include <cstdint>

#include "eng/image.h"

namespace eng::raster {

constexpr uint32_t kPairMask = 0x00FF00FFu;

// Every channel times f / 255, rounded to nearest (the same as mul255 per channel).
inline Pixel scalePixel(Pixel p, uint32_t f) {
    uint32_t rb = (p & kPairMask) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kPairMask)) >> 8) & kPairMask;
    uint32_t ag = ((p >> 8) & kPairMask) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & kPairMask)) & 0xFF00FF00u;
    return rb | ag;
}

// Each channel times the matching channel of a premultiplied colour / 255.
inline Pixel modulate(Pixel p, Color4B t) {
    return Pixel(mul255(p & 0xFF, t.r)) | (Pixel(mul255((p >> 8) & 0xFF, t.g)) << 8) |
           (Pixel(mul255((p >> 16) & 0xFF, t.b)) << 16) | (Pixel(mul255(p >> 24, t.a)) << 24);
}

// (a * (256 - f) + b * f) / 256 per channel, rounded down; f in 0..255. Written as
// a + (b - a) * f / 256: the differences may wrap inside the word, but every channel's true result
// fits its 16-bit slot, so the wrapped sum is exact.
inline Pixel lerpPixel(Pixel a, Pixel b, uint32_t f) {
    const uint32_t arb = a & kPairMask, aag = (a >> 8) & kPairMask;
    const uint32_t rb = (((arb << 8) + ((b & kPairMask) - arb) * f) >> 8) & kPairMask;
    const uint32_t ag = ((aag << 8) + (((b >> 8) & kPairMask) - aag) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Channel-wise a + b, saturated at 255.
inline Pixel addSaturate(Pixel a, Pixel b) {
    const uint32_t low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);  // no carry leaves a channel
    const uint32_t top = (a ^ b) & 0x80808080u;
    const uint32_t overflow = ((a & b) | (top & low)) & 0x80808080u;
    return (low ^ top) | ((overflow >> 7) * 0xFFu);
}

// Bilinear sample at (u, v) in 16.16 texels, measured from the picture's top-left corner, with
// 8-bit weights and clamp to edge.
inline Pixel sampleClamped(const Pixel* texels, int w, int h, int64_t u, int64_t v) {
    const int64_t uu = u - 32768, vv = v - 32768;
    const int64_t x0 = uu >> 16, y0 = vv >> 16;
    const uint32_t fx = uint32_t((uu >> 8) & 0xFF), fy = uint32_t((vv >> 8) & 0xFF);
    const int64_t cx0 = std::clamp<int64_t>(x0, 0, w - 1), cx1 = std::clamp<int64_t>(x0 + 1, 0, w - 1);
    const int64_t cy0 = std::clamp<int64_t>(y0, 0, h - 1), cy1 = std::clamp<int64_t>(y0 + 1, 0, h - 1);
    const Pixel* r0 = texels + cy0 * w;
    const Pixel* r1 = texels + cy1 * w;
    return lerpPixel(lerpPixel(r0[cx0], r0[cx1], fx), lerpPixel(r1[cx0], r1[cx1], fx), fy);
}

}  // namespace eng::raster

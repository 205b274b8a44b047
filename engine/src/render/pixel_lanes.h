#pragma once

// Four packed pixels at a time, one channel per 16-bit lane, in the compilers' portable vector
// types (SSE2 on x86-64, NEON on arm64; no intrinsics). Every operation is plain integer arithmetic
// per lane, so the bytes are the same as the one-pixel routines of pixel_ops.h on every platform.
// The lane vectors only pass between functions of this module (the compilers' note about the calling
// convention of 32-byte vectors on targets without AVX is switched off for it in CMakeLists.txt).

#include <bit>
#include <cstdint>
#include <cstring>

#include "eng/image.h"

namespace eng::raster::lanes {

using Bytes = uint8_t __attribute__((vector_size(16)));      // four pixels as they lie in memory
using Words = uint32_t __attribute__((vector_size(16)));     // four pixels as packed words
using Channels = uint16_t __attribute__((vector_size(32)));  // four pixels, a channel per lane

constexpr int kPixels = 4;

inline Bytes loadBytes(const Pixel* p) {
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    return b;
}
inline void storeWords(Pixel* p, Words w) {
    std::memcpy(p, &w, sizeof w);
}
inline Channels widen(Bytes b) {
    return __builtin_convertvector(b, Channels);
}
// Keeps the low byte of every lane.
inline Bytes narrow(Channels c) {
    return __builtin_convertvector(c, Bytes);
}
inline Words asWords(Bytes b) {
    return std::bit_cast<Words>(b);
}
inline Bytes asBytes(Words w) {
    return std::bit_cast<Bytes>(w);
}

// Each pixel's alpha in all four of its lanes.
inline Channels alphas(Channels c) {
    return __builtin_shufflevector(c, c, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
}

// One 8-bit value per pixel (0..255) spread over that pixel's four lanes.
inline Channels spread(uint32_t f0, uint32_t f1, uint32_t f2, uint32_t f3) {
    const Words w = Words{f0, f1, f2, f3} * 0x01010101u;
    return widen(asBytes(w));
}

// x * y / 255 rounded to nearest per lane, for x, y in 0..255 (as mul255).
inline Channels mul255(Channels x, Channels y) {
    const Channels t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// (a * (256 - f) + b * f) / 256 per lane, rounded down, f in 0..255 (as lerpPixel).
inline Channels lerp(Channels a, Channels b, Channels f) {
    return (a * (256 - f) + b * f) >> 8;
}

// a + b per lane for sums up to 510, saturated once narrowed: a carry into the upper byte sets
// every bit of the lower one.
inline Channels addSaturating(Channels a, Channels b) {
    const Channels s = a + b;
    return s | ((s >> 8) * 255);
}

}  // namespace eng::raster::lanes

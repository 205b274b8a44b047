#pragma once

// Span routines: one horizontal run of covered pixels of a primitive, sampled, tinted and blended
// into a row. A routine is chosen once per primitive, so the per-pixel loops carry no decisions
// about blend mode, tint or sampling.

#include <cstdint>

#include "eng/blend.h"
#include "eng/image.h"

namespace eng::raster {

struct SpanSource {
    const Pixel* texels = nullptr;  // null: every pixel is `solid`
    int width = 0, height = 0;
    int64_t dudx = 0, dvdx = 0;        // texel step per pixel, 16.16
    Color4B tint{255, 255, 255, 255};  // premultiplied
    Pixel solid = 0;
    BlendFunc blend;
};

// Draws pixels x0..x1 of `row`; (u, v) is the texture coordinate at the centre of pixel x0.
// With a stencil row, only pixels whose stencil value equals `ref` are drawn.
using SpanFn = void (*)(const SpanSource& src, Pixel* row, const uint8_t* stencilRow, uint8_t ref, int x0,
                        int x1, int64_t u, int64_t v);

// `texelAligned`: one texel per pixel horizontally (either direction), texel centres on pixel
// centres, no vertical drift along a row; the texels are then read without filtering, which gives
// the same bytes as bilinear sampling there.
SpanFn selectSpan(const SpanSource& src, bool texelAligned, bool stencilled);

}  // namespace eng::raster

#pragma once

#include <cstdint>

#include "eng/blend.h"
#include "eng/image.h"
#include "eng/renderer.h"

namespace eng::raster {

// Texture coordinates as an affine function of the pixel position, 16.16 fixed point, measured
// at pixel centres: u(px, py) = u00 + px * dudx + py * dudy (same for v).
struct UvPlane {
    int64_t u00 = 0, dudx = 0, dudy = 0;
    int64_t v00 = 0, dvdx = 0, dvdy = 0;
};

// A vertex in target pixels, snapped to 1/16 pixel.
struct FixedVertex {
    int64_t x = 0, y = 0;
};

struct Source {
    const Pixel* texels = nullptr;  // null: solid tint
    int width = 0, height = 0;
};

struct State {
    DrawContext::PixelRect clip;
    DrawContext::StencilMode stencilMode = DrawContext::StencilMode::Off;
    uint8_t* stencil = nullptr;
    uint8_t stencilRef = 0;
    uint8_t stencilBase = 0;  // a mask marks only pixels holding this value
    uint8_t alphaThreshold = 0;
    bool thresholdOff = true;
    DrawContext::PixelRect* maskBounds = nullptr;
};

// Largest coordinate (pixels) a vertex may have after culling; keeps every edge product in 64 bits.
constexpr double kMaxCoordinate = 67108864.0;

int64_t snap(double pixels);
// Plane of texture coordinates through three snapped vertices with their texel coordinates.
bool planeFrom(const FixedVertex v[3], const double u[3], const double w[3], UvPlane& plane);

void fillTriangle(Image& target, const Source& source, FixedVertex a, FixedVertex b, FixedVertex c,
                  const UvPlane& plane, Color4B tintPremultiplied, BlendFunc blend, const State& state);

}  // namespace eng::raster

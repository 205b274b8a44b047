#pragma once

#include <cstdint>

#include "eng/image.h"

namespace eng {

// Blend factors with the numeric values of the usual graphics API constants, so values read from
// data files can be used as they are.
namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

// result = src * srcFactor + dst * dstFactor, the same factors for colour and alpha, on
// premultiplied pixels.
struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc normal() { return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {blend::ONE, blend::ONE}; }
    // Leaves dst * (1 - src alpha) on all four channels: cuts holes.
    static constexpr BlendFunc erase() { return {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}; }
    // Textures are premultiplied, so a source factor of SRC_ALPHA from a particle file would apply
    // alpha twice; it is used as ONE.
    static constexpr BlendFunc fromParticleFile(uint32_t src, uint32_t dst) {
        return {src == blend::SRC_ALPHA ? blend::ONE : src, dst};
    }
};

bool isKnownBlendFactor(uint32_t factor);

// One pixel through any blend function, integer arithmetic rounded to nearest, saturated.
Pixel blendPixel(Pixel src, Pixel dst, BlendFunc func);

}  // namespace eng

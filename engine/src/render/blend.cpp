/*
 * Blends one pixel over another with a chosen pair of factors. blendPixel splits both pixels into
 * four channels, weights each by its factor and packs the sums again, alpha in the top byte.
 */
#include "eng/blend.h"

namespace eng {
namespace {

struct Channels {
    uint32_t c[4];
};

Channels split(Pixel p) {
    return {{p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24}};
}

// The factor of one channel i for the given source and destination pixels.
uint32_t factor(uint32_t f, const Channels& s, const Channels& d, int i) {
    switch (f) {
        case blend::ZERO:
            return 0;
        case blend::ONE:
            return 255;
        case blend::SRC_COLOR:
            return s.c[i];
        case blend::ONE_MINUS_SRC_COLOR:
            return 255 - s.c[i];
        case blend::SRC_ALPHA:
            return s.c[3];
        case blend::ONE_MINUS_SRC_ALPHA:
            return 255 - s.c[3];
        case blend::DST_ALPHA:
            return d.c[3];
        case blend::ONE_MINUS_DST_ALPHA:
            return 255 - d.c[3];
        case blend::DST_COLOR:
            return d.c[i];
        case blend::ONE_MINUS_DST_COLOR:
            return 255 - d.c[i];
        default:
            // An unknown factor acts as ONE.
            return f == blend::ZERO ? 0 : 255;
    }
}

}  // namespace

bool isKnownBlendFactor(uint32_t f) {
    // The range test counts on the constants between these two having no gaps.
    return f == blend::ZERO || f == blend::ONE || (f >= blend::SRC_COLOR && f <= blend::ONE_MINUS_DST_COLOR);
}

Pixel blendPixel(Pixel src, Pixel dst, BlendFunc func) {
    const Channels s = split(src), d = split(dst);
    Pixel out = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t v =
            mul255(s.c[i], factor(func.src, s, d, i)) + mul255(d.c[i], factor(func.dst, s, d, i));
        // The sum can pass 255, as with ONE and ONE on 200 and 100; without the cap it would spill
        // into the next channel.
        out |= Pixel(v > 255 ? 255 : v) << (8 * i);
    }
    return out;
}

}  // namespace eng

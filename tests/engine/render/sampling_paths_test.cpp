// The rasteriser picks a specialised span loop per primitive (texel copies, opaque blocks, flat
// areas, clamped edges, stencilled runs). Every one of them must give the bytes of the plain rule:
// a bilinear sample with 8-bit weights and clamp to edge, tinted per channel, blended with the
// general per-pixel blend function. These tests compute that rule independently and compare whole
// framebuffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/blend.h"
#include "eng/renderer.h"
#include "eng/rng.h"

namespace eng {
namespace {

constexpr int kW = 64, kH = 40;

// Columns 0-9 opaque and flat per row, 10-13 clear, 14-21 random translucent, so a row holds
// opaque blocks, clear blocks and mixed ones.
Image mixedPicture() {
    Rng rng(5);
    Image img(22, 6);
    for (int y = 0; y < img.height(); ++y) {
        const Pixel flat = packPixel(uint8_t(40 * y), 200, uint8_t(255 - 30 * y), 255);
        for (int x = 0; x < img.width(); ++x) {
            Pixel p = 0;
            if (x < 10) {
                p = flat;
            } else if (x >= 14) {
                const auto a = uint8_t(rng.uniformInt(0, 255));
                auto ch = [&] { return uint8_t(rng.uniformInt(0, a)); };
                p = packPixel(ch(), ch(), ch(), a);
            }
            img.row(y)[x] = p;
        }
    }
    return img;
}

// A background with every alpha and bright channels, so blends saturate somewhere.
void paintBackground(Framebuffer& fb) {
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) {
            const auto a = uint8_t((x * 37 + y * 11) % 256);
            fb.color().row(y)[x] = packPixel(uint8_t(a * (x % 3) / 2), a, uint8_t(a / 3), a);
        }
}

uint32_t lerp8(uint32_t a, uint32_t b, uint32_t f) {
    return (a * (256 - f) + b * f) >> 8;
}

// The sampling rule, one channel at a time: u, v in 16.16 texels from the top-left corner.
Pixel referenceSample(const Image& img, int64_t u, int64_t v) {
    const int64_t uu = u - 32768, vv = v - 32768;
    const auto fx = uint32_t((uu >> 8) & 0xFF), fy = uint32_t((vv >> 8) & 0xFF);
    auto texel = [&](int64_t x, int64_t y) {
        return img.row(
            int(std::clamp<int64_t>(y, 0, img.height() - 1)))[std::clamp<int64_t>(x, 0, img.width() - 1)];
    };
    const int64_t x0 = uu >> 16, y0 = vv >> 16;
    Pixel out = 0;
    for (int s = 0; s < 32; s += 8) {
        auto ch = [&](Pixel p) { return (p >> s) & 0xFF; };
        const uint32_t top = lerp8(ch(texel(x0, y0)), ch(texel(x0 + 1, y0)), fx);
        const uint32_t bottom = lerp8(ch(texel(x0, y0 + 1)), ch(texel(x0 + 1, y0 + 1)), fx);
        out |= lerp8(top, bottom, fy) << s;
    }
    return out;
}

Pixel referenceTint(Pixel p, Color4B premultipliedTint) {
    const Color4B c = unpackPixel(p);
    return packPixel(uint8_t(mul255(c.r, premultipliedTint.r)), uint8_t(mul255(c.g, premultipliedTint.g)),
                     uint8_t(mul255(c.b, premultipliedTint.b)), uint8_t(mul255(c.a, premultipliedTint.a)));
}

// A placement whose corners land on whole pixels and whose pixel-to-texel map is exact in 16.16:
// texel (u, v) = origin + pixel centre offsets times the steps, in target pixels (y down).
struct Placement {
    const char* name;
    Affine nodeToWorld;  // world = target pixels with y up (the context flips)
    bool flipX, flipY;
    // Texel coordinates of target pixel (px, py): u = u0 + px du_x + py du_y, same for v.
    double u0, dux, duy, v0, dvx, dvy;
};

TEST(SamplingPaths, EveryPathMatchesThePlainSamplingAndBlendRule) {
    const Image pic = mixedPicture();  // 22 x 6
    const double H = kH;
    // Node space: (0, 0)-(22, 6) with y up; the picture's top row is at node y = 6.
    const Placement placements[] = {
        // One texel per pixel at a whole-pixel offset: texels are copied.
        {"translate", Affine::translate(5, 20), false, false, -5, 1, 0, 6 - (H - 20), 0, 1},
        {"mirrored", Affine::translate(5, 20), true, false, 22 + 5, -1, 0, 6 - (H - 20), 0, 1},
        {"upside down", Affine::translate(5, 20), false, true, -5, 1, 0, H - 20, 0, -1},
        // Magnified twice: quarter weights; minified twice: every other texel.
        {"magnified", Affine::translate(3, 2) * Affine::scale(2, 2), false, false, -1.5, 0.5, 0,
         6 - (H - 2) / 2, 0, 0.5},
        {"minified", Affine::translate(40, 10) * Affine::scale(0.5, 0.5), false, false, -80, 2, 0,
         6 - (H - 10) * 2, 0, 2},
        // A quarter turn: u follows the rows, v the columns.
        {"quarter turn", Affine::translate(30, 30) * Affine::rotate(90), false, false, -10, 0, 1, 36, -1, 0},
    };
    const BlendFunc blends[] = {BlendFunc::normal(),
                                BlendFunc::additive(),
                                BlendFunc::erase(),
                                {blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA}};
    const Color4B tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 90, 255, 230}};

    for (const Placement& pl : placements)
        for (const BlendFunc& bf : blends)
            for (const Color4B& tint : tints)
                for (const bool stencilled : {false, true}) {
                    Framebuffer fb(kW, kH);
                    paintBackground(fb);
                    const Image before = fb.color();
                    DrawContext ctx(fb, Affine::translate(0, kH) * Affine::scale(1, -1));
                    if (stencilled) {
                        // A mask over the whole target: the content passes everywhere.
                        ctx.beginStencil(1.0f);
                        ctx.drawImage(Image(1, 1), {0, 0, 1, 1}, {kW, kH}, Affine::identity(), tint,
                                      BlendFunc::normal());
                        ctx.beginClippedContent(false);
                    }
                    ctx.drawImage(pic, {0, 0, 22, 6}, {22, 6}, pl.nodeToWorld, tint, bf, pl.flipX, pl.flipY);
                    if (stencilled) ctx.endClip();

                    // Covered pixels: centres inside the transformed rectangle.
                    const Affine toTarget = Affine::translate(0, kH) * Affine::scale(1, -1) * pl.nodeToWorld;
                    const Affine toNode = toTarget.inverse();
                    int mismatches = 0, covered = 0;
                    for (int py = 0; py < kH; ++py)
                        for (int px = 0; px < kW; ++px) {
                            const Vec2 n = toNode.apply({float(px + 0.5), float(py + 0.5)});
                            Pixel want = before.row(py)[px];
                            if (n.x > 0 && n.x < 22 && n.y > 0 && n.y < 6) {
                                ++covered;
                                const double u = pl.u0 + (px + 0.5) * pl.dux + (py + 0.5) * pl.duy;
                                const double v = pl.v0 + (px + 0.5) * pl.dvx + (py + 0.5) * pl.dvy;
                                const Pixel s = referenceTint(
                                    referenceSample(pic, std::llround(u * 65536), std::llround(v * 65536)),
                                    premultiply(tint));
                                want = blendPixel(s, want, bf);
                            }
                            if (fb.color().row(py)[px] != want && mismatches++ < 3)
                                ADD_FAILURE()
                                    << pl.name << " blend " << bf.src << "/" << bf.dst << " tint "
                                    << int(tint.r) << "," << int(tint.a) << (stencilled ? " stencilled" : "")
                                    << " at " << px << "," << py << ": got " << std::hex
                                    << fb.color().row(py)[px] << " want " << want;
                        }
                    EXPECT_GT(covered, 30) << pl.name;
                }
}

// A long strip: runs of opaque, clear, flat translucent and random translucent texels, the row
// pairs alike, so one span crosses many pieces of work and mixes filtered and flat samples in every
// grouping.
Image longStrip(int width, int height) {
    Rng rng(11);
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel p = 0;
            switch ((x / 13 + y / 2) % 4) {
                case 0:  // the same in both rows of a pair, different in every column
                    p = packPixel(uint8_t(x * 7), 90, uint8_t(y / 2 * 40), 255);
                    break;
                case 1:
                    break;
                case 2:
                    p = packPixel(60, 20, 80, 128);
                    break;
                default: {
                    const auto a = uint8_t(rng.uniformInt(0, 255));
                    auto ch = [&] { return uint8_t(rng.uniformInt(0, a)); };
                    p = packPixel(ch(), ch(), ch(), a);
                }
            }
            img.row(y)[x] = p;
        }
    return img;
}

// Spans far longer than a routine's piece of work, copied, mirrored, stretched and turned, match
// the plain rule at every pixel.
TEST(SamplingPaths, LongSpansMatchThePlainRuleAcrossTheirWholeLength) {
    constexpr int kLongW = 700, kLongH = 330;
    struct Case {
        const char* name;
        int picW, picH;
        Affine nodeToWorld;
        bool flipX;
        double u0, dux, duy, v0, dvx, dvy;  // as Placement
    };
    const double H = kLongH;
    const Case cases[] = {
        {"copied", 600, 3, Affine::translate(7, 9), false, -7, 1, 0, 3 - (H - 9), 0, 1},
        {"mirrored", 600, 3, Affine::translate(7, 9), true, 600 + 7, -1, 0, 3 - (H - 9), 0, 1},
        {"stretched", 330, 3, Affine::translate(4, 20) * Affine::scale(2, 2), false, -2, 0.5, 0,
         3 - (H - 20) / 2, 0, 0.5},
        {"turned", 4, 320, Affine::translate(325, 6) * Affine::rotate(90), false, -(H - 6), 0, 1, 645, -1, 0},
    };
    const BlendFunc blends[] = {BlendFunc::normal(),
                                BlendFunc::additive(),
                                BlendFunc::erase(),
                                {blend::ONE_MINUS_DST_ALPHA, blend::ONE}};
    const Color4B tints[] = {{255, 255, 255, 255}, {255, 255, 255, 77}, {90, 255, 160, 200}};
    for (const Case& c : cases) {
        const Image pic = longStrip(c.picW, c.picH);
        const float w = float(c.picW), h = float(c.picH);
        const Affine toNode = (Affine::translate(0, kLongH) * Affine::scale(1, -1) * c.nodeToWorld).inverse();
        for (const BlendFunc& bf : blends)
            for (const Color4B& tint : tints) {
                Framebuffer fb(kLongW, kLongH);
                paintBackground(fb);
                const Image before = fb.color();
                DrawContext ctx(fb, Affine::translate(0, kLongH) * Affine::scale(1, -1));
                ctx.drawImage(pic, {0, 0, w, h}, {w, h}, c.nodeToWorld, tint, bf, c.flipX);
                int mismatches = 0, covered = 0;
                for (int py = 0; py < kLongH; ++py)
                    for (int px = 0; px < kLongW; ++px) {
                        const Vec2 n = toNode.apply({float(px + 0.5), float(py + 0.5)});
                        Pixel want = before.row(py)[px];
                        if (n.x > 0 && n.x < w && n.y > 0 && n.y < h) {
                            ++covered;
                            const double u = c.u0 + (px + 0.5) * c.dux + (py + 0.5) * c.duy;
                            const double v = c.v0 + (px + 0.5) * c.dvx + (py + 0.5) * c.dvy;
                            const Pixel s = referenceTint(
                                referenceSample(pic, std::llround(u * 65536), std::llround(v * 65536)),
                                premultiply(tint));
                            want = blendPixel(s, want, bf);
                        }
                        if (fb.color().row(py)[px] != want && mismatches++ < 3)
                            ADD_FAILURE()
                                << c.name << " blend " << bf.src << "/" << bf.dst << " tint " << int(tint.r)
                                << "," << int(tint.a) << " at " << px << "," << py << ": got " << std::hex
                                << fb.color().row(py)[px] << " want " << want;
                    }
                EXPECT_GT(covered, 1000) << c.name;
            }
    }
}

// Wide spans over big flat areas: opaque blocks copied, clear ones skipped, and the pixels at the
// ends of a span (not a whole block) still drawn.
TEST(SamplingPaths, SpanEndsOutsideWholeBlocksAreDrawn) {
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 33}) {
        Image pic(width, 1, packPixel(10, 20, 30, 255));
        pic.row(0)[width - 1] = packPixel(0, 0, 100, 100);
        Framebuffer fb(40, 1);
        fb.clear({0, 80, 0, 255});
        DrawContext ctx(fb, Affine::translate(0, 1) * Affine::scale(1, -1));
        ctx.drawImage(pic, {0, 0, float(width), 1}, {float(width), 1}, Affine::translate(3, 0),
                      {255, 255, 255, 255}, BlendFunc::normal());
        const std::string at = "width " + std::to_string(width);
        EXPECT_EQ(fb.color().at(2, 0), (Color4B{0, 80, 0, 255})) << at;
        if (width > 1) {
            EXPECT_EQ(fb.color().at(3 + width - 2, 0), (Color4B{10, 20, 30, 255})) << at;
        }
        EXPECT_EQ(fb.color().at(3 + width - 1, 0), (Color4B{0, 49, 100, 255})) << at;
        EXPECT_EQ(fb.color().at(3 + width, 0), (Color4B{0, 80, 0, 255})) << at;
    }
}

}  // namespace
}  // namespace eng

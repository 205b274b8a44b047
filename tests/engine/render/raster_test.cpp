/*
 * Checks the pixels DrawContext::drawImage writes into a Framebuffer, then the per-channel
 * arithmetic of blendPixel on its own. Each raster test builds a small target, draws through the
 * yUp transform and compares exact pixel values. Placements are given with y up, but the
 * framebuffer is read with row 0 at the top, so the expected rows are mirrored. Colours are
 * premultiplied by alpha before they are packed, and the expected values are premultiplied too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "eng/blend.h"
#include "eng/renderer.h"

namespace eng {
namespace {

// Design space of the framebuffer size: 1 unit per pixel, y up.
Affine yUp(int height) {
    // The right-hand factor applies first: y is negated, then moved by the height, so y = 10 in a
    // target of height 40 becomes 30. Swapping the two would put the picture outside the target.
    return Affine::translate(0, height) * Affine::scale(1, -1);
}

Image solid(int w, int h, Color4B c) {
    return Image(w, h, packPixel(premultiply(c)));
}

TEST(Raster, TranslucentQuadCoversEveryPixelOnceAcrossItsDiagonal) {
    Framebuffer fb(32, 32);
    DrawContext ctx(fb, yUp(32));
    const Image red = solid(4, 4, {255, 0, 0, 255});
    // A rotated translucent quad: a double-drawn diagonal would show darker pixels.
    const Affine m = Affine::translate(16, 16) * Affine::rotate(30) * Affine::translate(-10, -10);
    ctx.drawImage(red, {0, 0, 4, 4}, {20, 20}, m, {255, 255, 255, 128}, BlendFunc::normal());
    // Collecting distinct values catches overlap and soft edges alike, since either would add a
    // third value. The quad turns about its own centre at (16, 16) and reaches about 13.7 units
    // each way, so it stays inside the target.
    std::set<Pixel> seen;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) seen.insert(fb.color().row(y)[x]);
    EXPECT_EQ(seen.size(), 2u);  // background and one translucent red
    EXPECT_EQ(fb.color().at(16, 16), (Color4B{128, 0, 0, 128}));
}

TEST(Raster, AdjacentQuadsShareEdgesWithoutGapsOrOverlap) {
    // A pixel belongs to the quad that holds its centre: pixel 6 (centre 6.5) falls to the first,
    // pixel 7 (centre 7.5) to the second. A gap would read alpha 0, and a double draw 128 + 128 *
    // 127 / 255, about 192.
    Framebuffer fb(20, 10);
    DrawContext ctx(fb, yUp(10));
    const Image white = solid(1, 1, {255, 255, 255, 255});
    // Two half-transparent quads meeting at x = 7.3: every pixel is covered exactly once.
    ctx.drawImage(white, {0, 0, 1, 1}, {7.3f, 10}, Affine::identity(), {255, 255, 255, 128},
                  BlendFunc::normal());
    ctx.drawImage(white, {0, 0, 1, 1}, {12.7f, 10}, Affine::translate(7.3, 0), {255, 255, 255, 128},
                  BlendFunc::normal());
    for (int x = 0; x < 20; ++x) EXPECT_EQ(fb.color().at(x, 5).a, 128) << x;
}

TEST(Raster, EraseStampCutsAHoleAndKeepsTheRest) {
    Framebuffer fb(40, 40);
    fb.clear(premultiply({0, 200, 0, 255}));
    DrawContext ctx(fb, yUp(40));
    const Image dot = solid(10, 10, {255, 255, 255, 255});
    // The stamp covers y 5 to 15, which is rows 25 to 34 of the framebuffer, so (10, 30) is inside
    // it and (30, 10) is not.
    ctx.drawImage(dot, {0, 0, 10, 10}, {10, 10}, Affine::translate(5, 5), {255, 255, 255, 255},
                  BlendFunc::erase());
    EXPECT_EQ(fb.color().at(10, 30), (Color4B{0, 0, 0, 0}));  // inside the stamp (y down)
    EXPECT_EQ(fb.color().at(30, 10), (Color4B{0, 200, 0, 255}));
    // A half-transparent stamp halves all four channels.
    ctx.drawImage(dot, {0, 0, 10, 10}, {10, 10}, Affine::translate(25, 25), {255, 255, 255, 128},
                  BlendFunc::erase());
    // Erasing keeps 1 - 128/255 of the target: green 200 * 127 / 255 rounds to 100 and alpha 255
    // becomes 127.
    EXPECT_EQ(fb.color().at(30, 10), (Color4B{0, 100, 0, 127}));
}

TEST(Raster, FlipsMirrorThePictureInsideTheSameBox) {
    Image pic(2, 2);
    pic.set(0, 0, {255, 0, 0, 255});    // top-left red
    pic.set(1, 0, {0, 255, 0, 255});    // top-right green
    pic.set(0, 1, {0, 0, 255, 255});    // bottom-left blue
    pic.set(1, 1, {255, 255, 0, 255});  // bottom-right yellow
    struct Case {
        bool fx, fy;
        Color4B topLeft;
    } cases[] = {{false, false, {255, 0, 0, 255}},
                 {true, false, {0, 255, 0, 255}},
                 {false, true, {0, 0, 255, 255}},
                 {true, true, {255, 255, 0, 255}}};
    for (const Case& c : cases) {
        Framebuffer fb(8, 8);
        DrawContext ctx(fb, yUp(8));
        ctx.drawImage(pic, {0, 0, 2, 2}, {8, 8}, Affine::identity(), {255, 255, 255, 255},
                      BlendFunc::normal(), c.fx, c.fy);
        // Enlarged four times, the corner pixel samples 0.125 texels in, before the first texel
        // centre at 0.5, so clamping to the edge gives the pure corner colour with no mix of
        // neighbours.
        EXPECT_EQ(fb.color().at(0, 0), c.topLeft) << c.fx << c.fy;
        EXPECT_EQ(fb.color().at(7, 7).a, 255);
    }
}

TEST(Raster, ScaleOneAxisAlignedDrawCopiesTexelsExactly) {
    Image pic(3, 2);
    // Neighbouring texels differ, so a shift by one or a filtered mix would change the compared
    // values.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pic.set(x, y, {uint8_t(40 * x), uint8_t(100 * y), 7, 255});
    Framebuffer fb(10, 10);
    DrawContext ctx(fb, yUp(10));
    ctx.drawImage(pic, {0, 0, 3, 2}, {3, 2}, Affine::translate(4, 6), {255, 255, 255, 255},
                  BlendFunc::normal());
    // The picture spans y 6 to 8 in a target of height 10, so its top row lands on row 2.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(fb.color().at(4 + x, 2 + y), pic.at(x, y));
    EXPECT_EQ(fb.color().at(3, 2).a, 0);
    EXPECT_EQ(fb.color().at(7, 2).a, 0);
}

TEST(Raster, FarParkedQuadsAreCulledAndNaNIsHarmless) {
    Framebuffer fb(16, 16);
    DrawContext ctx(fb, yUp(16));
    const Image pic = solid(4, 4, {255, 255, 255, 255});
    ctx.drawImage(pic, {0, 0, 4, 4}, {4, 4}, Affine::translate(2e7, 2e7), {255, 255, 255, 255},
                  BlendFunc::normal());
    ctx.drawImage(pic, {0, 0, 4, 4}, {4, 4}, Affine::translate(-2e7, 8), {255, 255, 255, 255},
                  BlendFunc::normal());
    const double nan = std::nan("");
    ctx.drawImage(pic, {0, 0, 4, 4}, {4, 4}, Affine{nan, 0, 0, 1, 0, 0}, {255, 255, 255, 255},
                  BlendFunc::normal());
    // Two parked quads and the NaN one make three, each counted without touching the target.
    EXPECT_EQ(ctx.culledPrimitives(), 3u);
    EXPECT_EQ(fb.color().at(8, 8).a, 0);
    // A huge quad that covers the whole target still draws.
    ctx.drawImage(pic, {0, 0, 4, 4}, {4e7f, 4e7f}, Affine::translate(-2e7, -2e7), {255, 255, 255, 255},
                  BlendFunc::normal());
    EXPECT_EQ(fb.color().at(8, 8).a, 255);
}

TEST(Raster, SameDrawsGiveTheSameBytes) {
    auto frame = [] {
        Framebuffer fb(64, 48);
        DrawContext ctx(fb, yUp(48));
        Image pic(5, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                pic.set(x, y, premultiply({uint8_t(x * 50), uint8_t(y * 30), 90, 200}));
        for (int i = 0; i < 20; ++i) {
            // Read from the right: centre the 5 x 7 picture on the origin, scale and mirror it,
            // rotate, then move it along a diagonal.
            const Affine m = Affine::translate(3.3 * i, 2.1 * i) * Affine::rotate(17.0 * i) *
                             Affine::scale(1.0 + 0.1 * i, -0.7) * Affine::translate(-2.5, -3.5);
            ctx.drawImage(pic, {0, 0, 5, 7}, {5, 7}, m, {255, 200, 100, uint8_t(100 + i * 7)},
                          i % 3 ? BlendFunc::normal() : BlendFunc::additive());
        }
        return fb.color();
    };
    const Image a = frame(), b = frame();
    EXPECT_EQ(Image::diff(a, b), 0u);
    // Guards against two blank frames passing as equal.
    EXPECT_NE(a, Image(64, 48));
}

// The source is already premultiplied. Normal blending gives green 50 + 200 * 127 / 255 = 150,
// additive alpha 128 + 255 saturates at 255, and DST_COLOR gives green 50 * 200 / 255 = 39. With
// an opaque target ONE_MINUS_DST_ALPHA is 0, so the target stays as it was.
TEST(Blend, FactorsActAsTheGraphicsApiDefinesThem) {
    const Pixel src = packPixel({100, 50, 0, 128});
    const Pixel dst = packPixel({0, 200, 200, 255});
    struct Case {
        BlendFunc f;
        Color4B expect;
    } cases[] = {
        {BlendFunc::normal(), {100, 50 + 100, 0 + 100, 255}},
        {BlendFunc::additive(), {100, 250, 200, 255}},
        {BlendFunc::erase(), {0, 100, 100, 127}},
        {{blend::ZERO, blend::ONE}, {0, 200, 200, 255}},
        {{blend::DST_COLOR, blend::ZERO}, {0, 39, 0, 128}},
        {{blend::ONE_MINUS_DST_ALPHA, blend::ONE}, {0, 200, 200, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(unpackPixel(blendPixel(src, dst, c.f)), c.expect) << c.f.src;
    // On premultiplied colour a SRC_ALPHA factor would apply alpha twice, so this pair has to turn
    // into the additive one.
    EXPECT_EQ(BlendFunc::fromParticleFile(blend::SRC_ALPHA, blend::ONE), BlendFunc::additive());
}

}  // namespace
}  // namespace eng

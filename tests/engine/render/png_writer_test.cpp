// Screenshots and generated pictures are written as PNG: what a reader decodes must be the picture
// that was written, whatever its size, transparency or the strips it was compressed in.
#include <gtest/gtest.h>

#include "eng/png.h"
#include "eng/rng.h"

namespace eng {
namespace {

Image noisy(int w, int h, bool translucent, uint64_t seed) {
    Rng rng(seed);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Flat runs and noise, as a game frame has both.
            const bool flat = (x / 37 + y / 23) % 3 == 0;
            const auto a = uint8_t(!translucent ? 255 : flat ? 0 : rng.uniformInt(1, 255));
            auto ch = [&] { return flat ? uint8_t(a / 2) : uint8_t(rng.uniformInt(0, a)); };
            img.row(y)[x] = packPixel(ch(), ch(), ch(), a);
        }
    return img;
}

// Premultiplied pixels survive the straight-alpha file up to the rounding of the division.
bool sameUpToAlphaRounding(const Image& a, const Image& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color4B p = unpackPixel(a.row(y)[x]), q = unpackPixel(b.row(y)[x]);
            if (p.a != q.a || std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1)
                return false;
        }
    return true;
}

TEST(PngWriter, DecodesToThePictureWrittenForEverySizeAndStripCount) {
    struct Case {
        int w, h;
        bool translucent;
    };
    // One strip up to eight, opaque (written without alpha) and translucent.
    const Case cases[] = {{1, 1, false},    {3, 2, true},        {640, 130, false},
                          {257, 300, true}, {2048, 1536, false}, {1024, 1100, true}};
    uint64_t seed = 1;
    for (const Case& c : cases) {
        const Image img = noisy(c.w, c.h, c.translucent, seed++);
        const std::vector<uint8_t> png = encodePng(img);
        const std::optional<Image> back = decodeImage(png);
        ASSERT_TRUE(back) << c.w << "x" << c.h;
        ASSERT_EQ(back->width(), c.w);
        ASSERT_EQ(back->height(), c.h);
        if (c.translucent)
            EXPECT_TRUE(sameUpToAlphaRounding(img, *back)) << c.w << "x" << c.h;
        else
            EXPECT_EQ(Image::diff(img, *back), 0u) << c.w << "x" << c.h;
        // The same picture always gives the same file.
        EXPECT_EQ(encodePng(img), png);
    }
}

TEST(PngWriter, AnEmptyPictureWritesNothing) {
    EXPECT_TRUE(encodePng(Image()).empty());
    EXPECT_FALSE(writePng(Image(), testing::TempDir() + "/empty.png"));
}

}  // namespace
}  // namespace eng

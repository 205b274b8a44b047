#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "eng/math.h"

namespace eng {

// One RGBA8 pixel packed little-endian: r in the low byte, a in the high byte, so the bytes in
// memory read R, G, B, A. Pixels are premultiplied by alpha everywhere in the engine.
using Pixel = uint32_t;

constexpr Pixel packPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return Pixel(r) | (Pixel(g) << 8) | (Pixel(b) << 16) | (Pixel(a) << 24);
}
constexpr Pixel packPixel(Color4B c) {
    return packPixel(c.r, c.g, c.b, c.a);
}
constexpr Color4B unpackPixel(Pixel p) {
    return {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
}

// x * y / 255 rounded to nearest, exact for 0..255.
constexpr uint32_t mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// A straight-alpha colour turned premultiplied.
constexpr Color4B premultiply(Color4B c) {
    return {uint8_t(mul255(c.r, c.a)), uint8_t(mul255(c.g, c.a)), uint8_t(mul255(c.b, c.a)), c.a};
}

// A premultiplied RGBA8 picture; row 0 is the top row.
class Image {
  public:
    Image() = default;
    Image(int width, int height, Pixel fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Size size() const { return {float(width_), float(height_)}; }

    Pixel* data() { return pixels_.data(); }
    const Pixel* data() const { return pixels_.data(); }
    Pixel* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const Pixel* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }

    // Premultiplied colour at (x, y), row 0 at the top; outside the picture: transparent black.
    Color4B at(int x, int y) const;
    void set(int x, int y, Color4B premultiplied);
    void fill(Color4B premultiplied);

    // Number of pixels that differ (every pixel when the sizes differ).
    static std::size_t diff(const Image& a, const Image& b);
    bool operator==(const Image& o) const = default;

  private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace eng

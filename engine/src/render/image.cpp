/*
 * Holds pixels in one flat array and reads, writes, fills and compares them; single-pixel access
 * outside the picture reads as transparent and writes nothing.
 */
#include "eng/image.h"

#include <algorithm>

namespace eng {

// Negative sizes become 0. The array length is computed from the clamped members, so both must be
// declared before pixels_.
Image::Image(int width, int height, Pixel fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill) {}

Color4B Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return unpackPixel(row(y)[x]);
}

void Image::set(int x, int y, Color4B premultiplied) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = packPixel(premultiplied);
}

void Image::fill(Color4B premultiplied) {
    std::fill(pixels_.begin(), pixels_.end(), packPixel(premultiplied));
}

std::size_t Image::diff(const Image& a, const Image& b) {
    // Pictures of different sizes count as differing in every pixel of the larger one.
    if (a.width_ != b.width_ || a.height_ != b.height_) return std::max(a.pixels_.size(), b.pixels_.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels_.size(); ++i) n += a.pixels_[i] != b.pixels_[i];
    return n;
}

}  // namespace eng

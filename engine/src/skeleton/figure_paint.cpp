/*
 * Paints the page of a figure from shape formulas. For each region, paintPage walks the pixels it
 * covers, pictureUv turns a page point back into picture coordinates, and shade answers with the
 * straight colour there, using the palette and digit string worked out once per page. Sixteen such
 * answers are averaged into one pixel, which smooths the edges and leaves the stored colour
 * premultiplied by alpha.
 */
#include <cmath>
#include <string>

#include "figure_layout.h"

namespace eng::figure {

namespace {

struct Palette {
    Color4B base, dark, light;
};

// The cap at 255 keeps a bright channel from wrapping in uint8_t: 217 * 1.25 = 271.25 becomes 255.
// Alpha is set to 255 whatever c holds, and k must not be negative, as there is no lower limit.
Color4B scaled(Color4B c, double k) {
    auto ch = [k](uint8_t v) { return uint8_t(std::lround(std::fmin(255.0, v * k))); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// One hue per number, spread round the colour wheel; grey for 0.
Palette paletteFor(int number) {
    Color4B base{150, 150, 150, 255};
    if (number > 0) {
        // Hue in sixths of the wheel, so its whole part picks the row below and its fraction the
        // mix. Number 1 gives 0, number 2 gives 6/13 = 0.46, number 13 gives 5.54, and number 14
        // is back at 0.
        const double h = double((number - 1) % 13) * 360.0 / 13.0 / 60.0;
        const double s = 0.55, v = 0.85;
        const int sector = int(h);
        const double f = h - sector;
        // p is the lowest channel, q falls and t rises across a sector. Number 1 has f = 0, so p =
        // t = 0.3825 and the base comes out as (217, 98, 98).
        const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
        const double* c = rgb[sector % 6];
        base = {uint8_t(std::lround(c[0] * 255)), uint8_t(std::lround(c[1] * 255)),
                uint8_t(std::lround(c[2] * 255)), 255};
    }
    return {base, scaled(base, 0.65), scaled(base, 1.25)};
}

constexpr Color4B kNone{0, 0, 0, 0};
constexpr Color4B kInk{30, 30, 30, 255};

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

bool inRect(double x, double y, double x0, double y0, double x1, double y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// A rectangle with round ends along x (radius: half the height).
bool inCapsule(double x, double y, double x0, double y0, double x1, double y1) {
    // Between the end centres this is a plain band; beyond them only the circle at the nearer end
    // counts. The box must be at least as long as it is high.
    const double r = (y1 - y0) / 2, cy = y0 + r;
    if (x >= x0 + r && x <= x1 - r) return y >= y0 && y <= y1;
    const double cx = x < x0 + r ? x0 + r : x1 - r;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Seven-segment digits, segments a..g in bits 0..6.
constexpr int kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

bool inDigit(int digit, double x, double y, double ox, double oy, double w, double h, double t) {
    // Bit i of the mask switches on rects[i], so the rows must keep the a..g order. Digit 1 is
    // 0x06, bits 1 and 2: the two right-hand bars. digit must be 0..9.
    const int s = kDigitSegments[digit];
    const double mid = oy + h / 2;
    const double rects[7][4] = {{ox, oy, ox + w, oy + t},
                                {ox + w - t, oy, ox + w, mid + t / 2},
                                {ox + w - t, mid - t / 2, ox + w, oy + h},
                                {ox, oy + h - t, ox + w, oy + h},
                                {ox, mid - t / 2, ox + t, oy + h},
                                {ox, oy, ox + t, mid + t / 2},
                                {ox, mid - t / 2, ox + w, mid + t / 2}};
    for (int i = 0; i < 7; ++i) {
        if ((s >> i & 1) && inRect(x, y, rects[i][0], rects[i][1], rects[i][2], rects[i][3])) return true;
    }
    return false;
}

bool inNumber(const std::string& digits, double x, double y, double w, double h) {
    constexpr double dw = 20, dh = 36, t = 5, gap = 6;
    // digits must not be empty, since size() - 1 is unsigned; shade checks that first. For "12" on
    // the 150-wide body, total is 46 and the digits start at 52 and 78.
    const double total = double(digits.size()) * dw + double(digits.size() - 1) * gap;
    double ox = (w - total) / 2;
    const double oy = h * 0.42 - dh / 2;
    for (char c : digits) {
        if (inDigit(c - '0', x, y, ox, oy, dw, dh, t)) return true;
        ox += dw + gap;
    }
    return false;
}

// Straight colour of a picture at (x, y), in picture units with y down.
Color4B shade(Shape shape, double x, double y, double w, double h, const Palette& p,
              const std::string& digits) {
    switch (shape) {
        case Shape::Body:
            if (!inEllipse(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1)) return kNone;
            // Tested before the rim and the light patch, so the number is painted over both but
            // stays inside the silhouette.
            if (!digits.empty() && inNumber(digits, x, y, w, h)) return kInk;
            if (!inEllipse(x, y, w / 2, h / 2, w / 2 - 5, h / 2 - 5)) return p.dark;
            if (inEllipse(x, y, w / 2, h * 0.7, w * 0.32, h * 0.18)) return p.light;
            return p.base;
        case Shape::Head:
            if (!inEllipse(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1)) return kNone;
            if (inEllipse(x, y, w * 0.88, h * 0.38, 3, 3)) return kInk;
            if (!inEllipse(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4)) return p.dark;
            return p.base;
        case Shape::Neck:
            if (!inCapsule(x, y, 0, 1, w, h - 1)) return kNone;
            return y < 4 || y > h - 4 ? p.dark : p.base;
        case Shape::Jaw:
            // The ellipse is centred on the top edge, so only its lower half falls inside the
            // picture.
            if (!inEllipse(x, y, w / 2, 0, w / 2 - 1, h - 1)) return kNone;
            return inEllipse(x, y, w / 2, 0, w / 2 - 4, h - 5) ? p.light : p.dark;
        case Shape::Leg:
            // x and y are swapped to stand the capsule upright, with its round ends at top and
            // bottom.
            if (!inCapsule(y, x, 1, 1, h - 1, w - 1)) return kNone;
            return y > h - 16 ? p.dark : p.base;
        case Shape::Tail: {
            // The half height shrinks linearly to 55% at the far end: for the 30-high tail, from
            // 14 at x = 0 to 7.7 at x = w.
            const double half = (h / 2 - 1) * (1 - 0.45 * x / w);
            if (x < 1 || x > w - 1 || std::fabs(y - h / 2) > half) return kNone;
            return std::fabs(y - h / 2) > half - 3 ? p.dark : p.base;
        }
        case Shape::Eye:
        case Shape::RedEye: {
            const double r = w / 2 - 1;
            if (!inEllipse(x, y, w / 2, h / 2, r, r)) return kNone;
            const bool red = shape == Shape::RedEye;
            if (inEllipse(x, y, w * 0.58, h / 2, w * 0.22, w * 0.22))
                return red ? Color4B{90, 0, 0, 255} : kInk;
            if (!inEllipse(x, y, w / 2, h / 2, r - 1.5, r - 1.5)) return kInk;
            return red ? Color4B{225, 40, 40, 255} : Color4B{250, 250, 250, 255};
        }
        case Shape::ClosedEye:
            return inCapsule(x, y, 1, 1, w - 1, h - 1) ? Color4B{40, 30, 30, 255} : kNone;
    }
    return kNone;
}

// Picture coordinates (0..1, v down) of a page point inside a region.
void pictureUv(const Region& r, double px, double py, double& u, double& v) {
    switch (r.degrees) {
        case 90:
            // Picture x runs up the page and picture y to the right. The tail at (158, 102) covers
            // x 158..188 and y 102..162, and its top left corner, u = v = 0, lies at page point
            // (158, 162).
            u = 1 - (py - r.y) / r.width, v = (px - r.x) / r.height;
            return;
        default:
            u = (px - r.x) / r.width, v = (py - r.y) / r.height;
            return;
    }
}

}  // namespace

Image paintPage(int number) {
    Image page(kPageSize, kPageSize);
    const Palette palette = paletteFor(number);
    const std::string digits = number > 0 ? std::to_string(number) : std::string();
    constexpr int kSamples = 4;
    for (const Region& r : kRegions) {
        const bool turned = r.degrees == 90;
        const int areaW = turned ? r.height : r.width, areaH = turned ? r.width : r.height;
        for (int ty = r.y; ty < r.y + areaH; ++ty) {
            for (int tx = r.x; tx < r.x + areaW; ++tx) {
                uint32_t sum[4] = {0, 0, 0, 0};
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        double u, v;
                        pictureUv(r, tx + (sx + 0.5) / kSamples, ty + (sy + 0.5) / kSamples, u, v);
                        const Color4B c =
                            shade(r.shape, u * r.width, v * r.height, r.width, r.height, palette, digits);
                        sum[0] += uint32_t(c.r) * c.a, sum[1] += uint32_t(c.g) * c.a,
                            sum[2] += uint32_t(c.b) * c.a;
                        sum[3] += c.a;
                    }
                }
                constexpr uint32_t n = kSamples * kSamples;
                // The colour sums carry a factor of alpha, so dividing by n * 255 yields
                // premultiplied colour; adding half the divisor rounds to nearest. With 8 of 16
                // samples opaque at red 200, 8 * 200 * 255 = 408000 over 4080 gives red 100, with
                // alpha 128.
                page.set(tx, ty,
                         Color4B{uint8_t((sum[0] + n * 255 / 2) / (n * 255)),
                                 uint8_t((sum[1] + n * 255 / 2) / (n * 255)),
                                 uint8_t((sum[2] + n * 255 / 2) / (n * 255)), uint8_t((sum[3] + n / 2) / n)});
            }
        }
    }
    return page;
}

}  // namespace eng::figure

#include "eng/placeholder.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "eng/font.h"
#include "placeholder_shapes.h"

namespace eng {
namespace {

using placeholder::Above;
using placeholder::DiagonalBand;
using placeholder::Ellipse;
using placeholder::paintShape;
using placeholder::RoundedRect;
using placeholder::Tested;

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// At most one of these is removed from a name, the first that matches in this order.
constexpr const char* kPrefixes[] = {"DT_", "L1_", "L2_", "L3_", "L4_", "JP_", "MS_", "ZR_", "vq_"};

Color4B shade(Color4B c, int percent) {  // < 100 darker, > 100 lighter (towards white)
    // With v = 200, 70 percent gives 140, and 130 percent gives 200 + 55 * 30 / 100 = 216. The
    // upper branch moves towards 255, so it can't overflow up to 200 percent. Alpha stays as it
    // is.
    auto ch = [&](uint8_t v) -> uint8_t {
        if (percent <= 100) return uint8_t(int(v) * percent / 100);
        return uint8_t(int(v) + (255 - int(v)) * (percent - 100) / 100);
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Full-coverage pixels chosen by a whole-pixel test, painted over what is there.
template <class F>
void paintPixels(Image& img, Color4B color, F covered) {
    const Pixel pm = packPixel(premultiply(color));
    const uint32_t inv = 255 - (pm >> 24);
    for (int y = 0; y < img.height(); ++y) {
        Pixel* row = img.row(y);
        for (int x = 0; x < img.width(); ++x)
            if (covered(x, y)) {
                const Color4B d = unpackPixel(row[x]);
                // Adding whole packed words is enough: a premultiplied channel is at most its
                // alpha and the scaled background at most 255 minus that alpha, so no sum passes
                // 255 and carries into the next channel.
                row[x] = pm + packPixel(uint8_t(mul255(d.r, inv)), uint8_t(mul255(d.g, inv)),
                                        uint8_t(mul255(d.b, inv)), uint8_t(mul255(d.a, inv)));
            }
    }
}

// Wraps the name at spaces and tries smaller and smaller sizes until the block leaves 4 pixels
// free on each side. The large form writes in the fill colour itself, made opaque; the other picks
// black or white for contrast.
void drawName(Image& img, const std::string& name, Color4B fill, bool large, bool topLeft) {
    if (name.empty() || img.width() < 8 || img.height() < 8) return;
    const double lum = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b;
    TextStyle style;
    style.fontFile = kLabelFont;
    // Light or mostly transparent fills get black text, the rest white.
    style.color = (lum > 140 || fill.a < 100) ? Color4B{0, 0, 0, 255} : Color4B{255, 255, 255, 255};
    if (large) style.color = Color4B{fill.r, fill.g, fill.b, 255};
    style.hAlign = TextHAlign::Center;
    const int maxW = img.width() - 8, maxH = img.height() - 8;
    std::vector<std::string> words;
    std::istringstream in(name);
    for (std::string w; in >> w;) words.push_back(w);
    // A picture 50 high starts at 20 and goes down in steps of 2 to 6. Below a height of about 15
    // the start is already under 6, so nothing is drawn.
    for (float size = std::min(large ? 96.0f : 28.0f, float(img.height()) * 0.4f); size >= 6; size -= 2) {
        style.size = size;
        // Greedy wrap into lines no wider than the picture.
        std::string text, line;
        for (const std::string& w : words) {
            const std::string tryLine = line.empty() ? w : line + " " + w;
            // A first word is accepted on an empty line whatever its width, so no empty lines
            // arise; if it is too wide, the check on the whole block rejects this size.
            if (!line.empty() && renderText(tryLine, style).contentSize.width > float(maxW)) {
                text += line + "\n";
                line = w;
            } else {
                line = tryLine;
            }
        }
        text += line;
        RenderedText r = renderText(text, style);
        // A smaller size won't bring a missing font, so the search ends here.
        if (!r.fontFound) return;
        if (r.contentSize.width > float(maxW) || r.contentSize.height > float(maxH)) continue;
        const int ox = topLeft ? 4 : (img.width() - int(r.contentSize.width)) / 2;
        const int oy = topLeft ? 4 : (img.height() - int(r.contentSize.height)) / 2;
        for (int y = 0; y < r.image.height(); ++y)
            for (int x = 0; x < r.image.width(); ++x) {
                const Color4B s = r.image.at(x, y);
                // The rendered picture has a margin around the text, which is taken off so that
                // the text itself, not the margin, sits at (ox, oy).
                const int tx = ox - r.margin + x, ty = oy - r.margin + y;
                if (s.a == 0 || tx < 0 || ty < 0 || tx >= img.width() || ty >= img.height()) continue;
                const Color4B d = img.at(tx, ty);
                const uint32_t inv = 255 - s.a;
                // Both pixels are premultiplied, so the text's channels are added unscaled and
                // only the background is weakened by the text's alpha.
                img.set(tx, ty,
                        {uint8_t(s.r + mul255(d.r, inv)), uint8_t(s.g + mul255(d.g, inv)),
                         uint8_t(s.b + mul255(d.b, inv)), uint8_t(s.a + mul255(d.a, inv))});
            }
        return;
    }
}

}  // namespace

// Turns an asset path into a readable label: "ui/DT_big_box.png" loses folder and extension, then
// the prefix, and ends as "big box".
std::string PlaceholderPainter::shortName(std::string_view name) {
    const auto slash = name.rfind('/');
    if (slash != std::string_view::npos) name = name.substr(slash + 1);
    const auto dot = name.rfind('.');
    // A dot in first place isn't taken as the start of an extension, as that would leave an empty
    // name.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    for (const char* p : kPrefixes) {
        const std::string_view pre(p);
        // A name that consists of the prefix alone is kept whole.
        if (name.size() > pre.size() && name.substr(0, pre.size()) == pre) {
            name = name.substr(pre.size());
            break;
        }
    }
    std::string out(name);
    // Comes after the prefix search, because the prefixes themselves contain underscores.
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

Image PlaceholderPainter::paint(std::string_view name, const CatalogueEntry& entry) {
    // Sizes below 1 are raised to 1, which also keeps the shapes' divisions by width and height
    // away from zero.
    const int w = std::max(1, entry.width), h = std::max(1, entry.height);
    Image img(w, h);
    const Color4B c = entry.colour;
    const std::string label = shortName(name);
    const double W = w, H = h, r = 0.12 * std::min(W, H);
    const RoundedRect box{0, 0, W, H, r};
    switch (entry.kind) {
        case AssetKind::Bg:
            img.fill(premultiply(c));
            // One-unit grid lines every 64 units.
            paintPixels(img, shade(c, 125), [](int x, int y) { return x % 64 == 0 || y % 64 == 0; });
            drawName(img, label, c, false, true);
            break;
        case AssetKind::Button: {
            // Inset by 4 with the radius reduced by 4, so the rim keeps an even width round the
            // corners. A 100 x 50 button has radii 6 and 2; when the shorter side is under about
            // 33, the inner corners become square.
            const RoundedRect inner{4, 4, W - 4, H - 4, std::max(0.0, r - 4)};
            paintShape(img, shade(c, 70), box);
            paintShape(img, c, inner);
            // Lightens the upper half of the inner area only, so the dark rim stays visible.
            paintShape(img, shade(c, 130), Above<RoundedRect>{inner, H / 2});
            drawName(img, label, c, false, false);
            break;
        }
        case AssetKind::Tool:
            paintShape(img, c, box);
            paintShape(img, shade(c, 70), DiagonalBand<RoundedRect>{box, W, H, 0.12});
            drawName(img, label, c, false, false);
            break;
        case AssetKind::Target:
            // Alpha is fixed at 200 here, whatever the entry's own alpha is.
            paintShape(img, {c.r, c.g, c.b, 200}, Ellipse{W, H});
            drawName(img, label, c, false, false);
            break;
        case AssetKind::Dot:
            paintShape(img, c, Ellipse{W, H});
            break;
        case AssetKind::Blocker:
            img.fill(premultiply(c));
            break;
        case AssetKind::Lens:
            paintShape(img, {c.r, c.g, c.b, 255}, Ellipse{W, H});
            break;
        case AssetKind::Bar:
            img.fill(premultiply(c));
            break;
        case AssetKind::Frame:
            // A 6-unit border: whole pixels, as the picture's size is whole.
            paintPixels(img, c, [w, h](int x, int y) { return x < 6 || y < 6 || x >= w - 6 || y >= h - 6; });
            break;
        case AssetKind::Text:
            drawName(img, label, c, true, false);
            break;
        case AssetKind::Hand:
            // Finger up to the top edge at 30 % of the width, palm below it.
            paintShape(img, c, RoundedRect{0.2 * W, 0, 0.4 * W, 0.6 * H, 0.1 * W});
            // Starts at 45 % of the height while the finger ends at 60 %, so the overlap covers
            // the finger's rounded lower corners.
            paintShape(img, c, RoundedRect{0.1 * W, 0.45 * H, 0.9 * W, H, 0.2 * W});
            break;
        case AssetKind::Arrow:
            // A triangle pointing down: full width at the top edge, half of it at mid-height, and
            // a point at the bottom centre.
            paintShape(img, c, Tested{[&](double x, double y) {
                           return std::fabs(x - W / 2) <= (W / 2) * (1 - y / H);
                       }});
            break;
        default:
            paintShape(img, shade(c, 70), box);
            paintShape(img, c, RoundedRect{2, 2, W - 2, H - 2, std::max(0.0, r - 2)});
            drawName(img, label, c, false, false);
            break;
    }
    return img;
}

}  // namespace eng

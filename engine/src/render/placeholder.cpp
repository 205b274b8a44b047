#include "eng/placeholder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "eng/font.h"

namespace eng {
namespace {

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kPrefixes[] = {"DT_", "L1_", "L2_", "L3_", "L4_", "JP_", "MS_", "ZR_", "vq_"};

Color4B shade(Color4B c, int percent) {  // < 100 darker, > 100 lighter (towards white)
    auto ch = [&](uint8_t v) -> uint8_t {
        if (percent <= 100) return uint8_t(int(v) * percent / 100);
        return uint8_t(int(v) + (255 - int(v)) * (percent - 100) / 100);
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Paints a shape given by an inside test, 4 samples per pixel, over what is there.
using Inside = std::function<bool(double x, double y)>;
void paintShape(Image& img, Color4B color, const Inside& inside) {
    const Color4B pm = premultiply(color);
    for (int y = 0; y < img.height(); ++y) {
        Pixel* row = img.row(y);
        for (int x = 0; x < img.width(); ++x) {
            int hits = 0;
            for (double sy : {0.25, 0.75})
                for (double sx : {0.25, 0.75}) hits += inside(x + sx, y + sy);
            if (hits == 0) continue;
            const uint32_t cov = uint32_t(hits) * 255 / 4;
            const Color4B s{uint8_t(mul255(pm.r, cov)), uint8_t(mul255(pm.g, cov)),
                            uint8_t(mul255(pm.b, cov)), uint8_t(mul255(pm.a, cov))};
            const Color4B d = unpackPixel(row[x]);
            const uint32_t inv = 255 - s.a;
            row[x] = packPixel(uint8_t(s.r + mul255(d.r, inv)), uint8_t(s.g + mul255(d.g, inv)),
                               uint8_t(s.b + mul255(d.b, inv)), uint8_t(s.a + mul255(d.a, inv)));
        }
    }
}

Inside roundedRect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

Inside ellipse(double w, double h) {
    return [=](double x, double y) {
        const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
        return dx * dx + dy * dy <= 1.0;
    };
}

void drawName(Image& img, const std::string& name, Color4B fill, bool large, bool topLeft) {
    if (name.empty() || img.width() < 8 || img.height() < 8) return;
    const double lum = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b;
    TextStyle style;
    style.fontFile = kLabelFont;
    style.color = (lum > 140 || fill.a < 100) ? Color4B{0, 0, 0, 255} : Color4B{255, 255, 255, 255};
    if (large) style.color = Color4B{fill.r, fill.g, fill.b, 255};
    style.hAlign = TextHAlign::Center;
    const int maxW = img.width() - 8, maxH = img.height() - 8;
    std::vector<std::string> words;
    std::istringstream in(name);
    for (std::string w; in >> w;) words.push_back(w);
    for (float size = std::min(large ? 96.0f : 28.0f, float(img.height()) * 0.4f); size >= 6; size -= 2) {
        style.size = size;
        // Greedy wrap into lines no wider than the picture.
        std::string text, line;
        for (const std::string& w : words) {
            const std::string tryLine = line.empty() ? w : line + " " + w;
            if (!line.empty() && renderText(tryLine, style).contentSize.width > float(maxW)) {
                text += line + "\n";
                line = w;
            } else {
                line = tryLine;
            }
        }
        text += line;
        RenderedText r = renderText(text, style);
        if (!r.fontFound) return;
        if (r.contentSize.width > float(maxW) || r.contentSize.height > float(maxH)) continue;
        const int ox = topLeft ? 4 : (img.width() - int(r.contentSize.width)) / 2;
        const int oy = topLeft ? 4 : (img.height() - int(r.contentSize.height)) / 2;
        for (int y = 0; y < r.image.height(); ++y)
            for (int x = 0; x < r.image.width(); ++x) {
                const Color4B s = r.image.at(x, y);
                const int tx = ox - r.margin + x, ty = oy - r.margin + y;
                if (s.a == 0 || tx < 0 || ty < 0 || tx >= img.width() || ty >= img.height()) continue;
                const Color4B d = img.at(tx, ty);
                const uint32_t inv = 255 - s.a;
                img.set(tx, ty,
                        {uint8_t(s.r + mul255(d.r, inv)), uint8_t(s.g + mul255(d.g, inv)),
                         uint8_t(s.b + mul255(d.b, inv)), uint8_t(s.a + mul255(d.a, inv))});
            }
        return;
    }
}

}  // namespace

std::string PlaceholderPainter::shortName(std::string_view name) {
    const auto slash = name.rfind('/');
    if (slash != std::string_view::npos) name = name.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    for (const char* p : kPrefixes) {
        const std::string_view pre(p);
        if (name.size() > pre.size() && name.substr(0, pre.size()) == pre) {
            name = name.substr(pre.size());
            break;
        }
    }
    std::string out(name);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

Image PlaceholderPainter::paint(std::string_view name, const CatalogueEntry& entry) {
    const int w = std::max(1, entry.width), h = std::max(1, entry.height);
    Image img(w, h);
    const Color4B c = entry.colour;
    const std::string label = shortName(name);
    const double W = w, H = h, r = 0.12 * std::min(W, H);
    switch (entry.kind) {
        case AssetKind::Bg:
            img.fill(premultiply(c));
            paintShape(img, shade(c, 125), [](double x, double y) {
                return std::fmod(x, 64.0) < 1.0 || std::fmod(y, 64.0) < 1.0;
            });
            drawName(img, label, c, false, true);
            break;
        case AssetKind::Button:
            paintShape(img, shade(c, 70), roundedRect(0, 0, W, H, r));
            paintShape(img, c, roundedRect(4, 4, W - 4, H - 4, std::max(0.0, r - 4)));
            paintShape(img, shade(c, 130),
                       [&, inner = roundedRect(4, 4, W - 4, H - 4, std::max(0.0, r - 4))](
                           double x, double y) { return y < H / 2 && inner(x, y); });
            drawName(img, label, c, false, false);
            break;
        case AssetKind::Tool:
            paintShape(img, c, roundedRect(0, 0, W, H, r));
            paintShape(img, shade(c, 70), [&, box = roundedRect(0, 0, W, H, r)](double x, double y) {
                return box(x, y) && std::fabs(x / W - y / H) < 0.12;
            });
            drawName(img, label, c, false, false);
            break;
        case AssetKind::Target:
            paintShape(img, {c.r, c.g, c.b, 200}, ellipse(W, H));
            drawName(img, label, c, false, false);
            break;
        case AssetKind::Dot:
            paintShape(img, c, ellipse(W, H));
            break;
        case AssetKind::Blocker:
            img.fill(premultiply(c));
            break;
        case AssetKind::Lens:
            paintShape(img, {c.r, c.g, c.b, 255}, ellipse(W, H));
            break;
        case AssetKind::Bar:
            img.fill(premultiply(c));
            break;
        case AssetKind::Frame:
            paintShape(img, c, [&](double x, double y) { return x < 6 || y < 6 || x > W - 6 || y > H - 6; });
            break;
        case AssetKind::Text:
            drawName(img, label, c, true, false);
            break;
        case AssetKind::Hand:
            // Finger up to the top edge at 30 % of the width, palm below it.
            paintShape(img, c, roundedRect(0.2 * W, 0, 0.4 * W, 0.6 * H, 0.1 * W));
            paintShape(img, c, roundedRect(0.1 * W, 0.45 * H, 0.9 * W, H, 0.2 * W));
            break;
        case AssetKind::Arrow:
            paintShape(img, c,
                       [&](double x, double y) { return std::fabs(x - W / 2) <= (W / 2) * (1 - y / H); });
            break;
        default:
            paintShape(img, shade(c, 70), roundedRect(0, 0, W, H, r));
            paintShape(img, c, roundedRect(2, 2, W - 2, H - 2, std::max(0.0, r - 2)));
            drawName(img, label, c, false, false);
            break;
    }
    return img;
}

}  // namespace eng

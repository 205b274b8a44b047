/*
 * Draws styled text into an image with FreeType. renderText decodes the UTF-8, splits it into
 * lines, finds a font through resolveFontPath and gets its face from Faces, which keeps faces open
 * for the process. A first pass loads the glyphs and measures each line; a second, once the image
 * size is known, stamps them into coverage layers for fill and outline. The layers are then
 * coloured and composed from back to front: shadow, outline, fill. Most font distances are 26.6
 * fixed point, 64 units to a pixel.
 */
#include "eng/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "eng/assets.h"
#include "eng/log.h"

namespace eng {
namespace {

constexpr const char* kLastResortFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The FreeType library and the faces opened so far, by path, for the process.
class Faces {
  public:
    static Faces& instance() {
        static Faces faces;
        return faces;
    }
    FT_Library library() const { return lib_; }
    // The face stays owned by this object, so callers must not free it. It is also shared: a size
    // set on it remains until the next FT_Set_Char_Size.
    FT_Face face(const std::string& path) {
        if (!lib_ || path.empty()) return nullptr;
        auto it = faces_.find(path);
        if (it != faces_.end()) return it->second;
        FT_Face f = nullptr;
        if (FT_New_Face(lib_, path.c_str(), 0, &f) != 0) {
            logTagged("asset", "cannot open font %s", path.c_str());
            f = nullptr;
        }
        // A failure is stored as null, so a bad font is tried and logged only once.
        faces_.emplace(path, f);
        return f;
    }

  private:
    Faces() {
        if (FT_Init_FreeType(&lib_) != 0) {
            logTagged("engine", "FreeType did not start; text is not drawn");
            lib_ = nullptr;
        }
    }
    ~Faces() {
        // Faces must go before the library they belong to.
        for (auto& [path, f] : faces_)
            if (f) FT_Done_Face(f);
        if (lib_) FT_Done_FreeType(lib_);
    }
    FT_Library lib_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

// A byte that cannot start a sequence, or one whose sequence runs past the end, becomes '?' and
// decoding resumes at the next byte.
std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + std::size_t(len) > s.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, len is 2 and the mask 0x1F,
        // leaving 3; adding the low six bits of A9 gives 0xE9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

std::vector<std::vector<char32_t>> splitLines(const std::vector<char32_t>& text) {
    // Starts with one line, so the result is never empty; renderText depends on that when it takes
    // the widest line.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : text) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

// Coverage (0..255) of one layer of the picture.
struct Coverage {
    int w, h;
    std::vector<uint8_t> a;
    Coverage(int w_, int h_) : w(w_), h(h_), a(std::size_t(w_) * std::size_t(h_), 0) {}
    // Reads one byte of coverage per pixel, which is what FT_RENDER_MODE_NORMAL produces. Parts
    // outside the layer are cut off.
    void stamp(const FT_Bitmap& bm, int left, int top) {
        for (unsigned ry = 0; ry < bm.rows; ++ry) {
            const int y = top + int(ry);
            if (y < 0 || y >= h) continue;
            const unsigned char* src = bm.buffer + std::ptrdiff_t(ry) * bm.pitch;
            for (unsigned rx = 0; rx < bm.width; ++rx) {
                const int x = left + int(rx);
                if (x < 0 || x >= w) continue;
                uint8_t& d = a[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                // The maximum, not the sum, so overlapping glyphs do not build up a darker seam.
                d = std::max<uint8_t>(d, src[rx]);
            }
        }
    }
};

// Coloured coverage composited over the picture at an offset.
void compose(Image& img, const Coverage& cov, Color4B color, int dx, int dy) {
    // Multiplying by alpha first lets the coverage scale all four channels alike, and the result
    // is source-over: s + d * (255 - s.a) / 255.
    const Color4B pm = premultiply(color);
    for (int y = 0; y < cov.h; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= img.height()) continue;
        Pixel* row = img.row(ty);
        for (int x = 0; x < cov.w; ++x) {
            const uint8_t c = cov.a[std::size_t(y) * std::size_t(cov.w) + std::size_t(x)];
            const int tx = x + dx;
            if (c == 0 || tx < 0 || tx >= img.width()) continue;
            const Color4B s{uint8_t(mul255(pm.r, c)), uint8_t(mul255(pm.g, c)), uint8_t(mul255(pm.b, c)),
                            uint8_t(mul255(pm.a, c))};
            const Color4B d = unpackPixel(row[tx]);
            const uint32_t inv = 255u - s.a;
            row[tx] = packPixel(uint8_t(s.r + mul255(d.r, inv)), uint8_t(s.g + mul255(d.g, inv)),
                                uint8_t(s.b + mul255(d.b, inv)), uint8_t(s.a + mul255(d.a, inv)));
        }
    }
}

// Averages the square of side 2r + 1 around each pixel. At the borders only pixels inside the
// layer are counted, so with r = 1 a corner divides by 4, not 9.
Coverage boxBlur(const Coverage& c, int r) {
    Coverage out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            unsigned sum = 0, n = 0;
            for (int yy = std::max(0, y - r); yy <= std::min(c.h - 1, y + r); ++yy)
                for (int xx = std::max(0, x - r); xx <= std::min(c.w - 1, x + r); ++xx, ++n)
                    sum += c.a[std::size_t(yy) * std::size_t(c.w) + std::size_t(xx)];
            out.a[std::size_t(y) * std::size_t(c.w) + std::size_t(x)] = uint8_t(sum / std::max(1u, n));
        }
    return out;
}

}  // namespace

// Tries, in order, an existing path containing a slash, an asset file, the catalogue's font path
// and the last-resort font. An empty result means no font at all, for which Faces::face returns
// null.
std::string resolveFontPath(std::string_view fontFile) {
    // Names already logged, kept for the whole process, so a missing font is not logged again at
    // each text drawn.
    static std::set<std::string, std::less<>> reported;
    std::error_code ec;
    if (!fontFile.empty() && fontFile.find('/') != std::string_view::npos &&
        std::filesystem::is_regular_file(std::string(fontFile), ec))
        return std::string(fontFile);
    AssetLocator& assets = AssetLocator::instance();
    if (auto path = assets.findFile(fontFile)) return *path;
    if (const CatalogueEntry* e = assets.catalogue().find(fontFile);
        e && !e->fontPath.empty() && std::filesystem::is_regular_file(e->fontPath, ec))
        return e->fontPath;
    const bool fresh = reported.emplace(fontFile).second;
    if (std::filesystem::is_regular_file(kLastResortFont, ec)) {
        if (fresh)
            logTagged("asset", "font \"%.*s\" not found; using DejaVuSans-Bold", int(fontFile.size()),
                      fontFile.data());
        return kLastResortFont;
    }
    if (fresh)
        logTagged("asset", "font \"%.*s\" not found and no fallback font; text not drawn",
                  int(fontFile.size()), fontFile.data());
    return {};
}

// The image is larger than contentSize by margin on each side; the text box starts at (margin,
// margin).
RenderedText renderText(std::string_view utf8, const TextStyle& style) {
    RenderedText out;
    const auto lines = splitLines(decodeUtf8(utf8));
    // A size that is not finite becomes 12, and anything below 1 becomes 1.
    const float size = std::max(1.0f, std::isfinite(style.size) ? style.size : 12.0f);
    // Both dimensions must be positive; if only one is, the box is fitted to the text.
    const bool fixedBox = style.dimensions.width > 0 && style.dimensions.height > 0;

    FT_Face face = Faces::instance().face(resolveFontPath(style.fontFile));
    // At 72 dpi a point is a pixel, so size is in pixels: 24 is passed as 1536. This must come
    // before the metrics are read, as they follow the size.
    if (!face || FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64.0f)), 72, 72) != 0) {
        std::size_t widest = 0;
        for (const auto& l : lines) widest = std::max(widest, l.size());
        // Without a usable face the size is estimated, so layout still has something to work with:
        // five characters at size 20 give 60 by 20.
        out.contentSize =
            fixedBox ? style.dimensions : Size{0.6f * size * float(widest), size * float(lines.size())};
        out.image = Image(int(std::ceil(out.contentSize.width)), int(std::ceil(out.contentSize.height)));
        return out;
    }
    out.fontFound = true;
    // A face that is bold already is not thickened again.
    const bool embolden = style.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    const FT_Pos lineHeight = face->size->metrics.height;  // 26.6
    const FT_Pos ascender = face->size->metrics.ascender;

    struct Glyph {
        FT_Glyph fill = nullptr, outline = nullptr;
        FT_Pos penX = 0;  // 26.6 from the line start
    };
    std::vector<std::vector<Glyph>> laid(lines.size());
    std::vector<FT_Pos> widths(lines.size(), 0);
    FT_Stroker stroker = nullptr;
    // The stroker's radius is in 26.6 units too: an outline of 2 pixels is 128.
    if (style.outlineWidth > 0 && FT_Stroker_New(Faces::instance().library(), &stroker) == 0)
        FT_Stroker_Set(stroker, FT_Fixed(style.outlineWidth) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        FT_Pos pen = 0;
        for (char32_t cp : lines[li]) {
            // A character that fails to load is dropped and takes up no width.
            if (FT_Load_Char(face, FT_ULong(cp), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) continue;
            FT_GlyphSlot slot = face->glyph;
            if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                // One twenty-fourth of the size: at size 24 the strength is 64 units, one pixel.
                // The pen below moves on by the same amount, as thickening the outline does not
                // change the slot's advance.
                if (embolden) FT_Outline_Embolden(&slot->outline, FT_Pos(size * 64.0f / 24.0f));
                if (style.italics) {
                    // Shifts each point right by a fifth of its height, in 16.16 units: 10 pixels
                    // above the baseline moves by 2, and the baseline stays put.
                    FT_Matrix shear{0x10000, FT_Fixed(0.2 * 0x10000), 0, 0x10000};
                    FT_Outline_Transform(&slot->outline, &shear);
                }
            }
            Glyph g;
            g.penX = pen;
            // The slot is overwritten by the next FT_Load_Char, so the glyph is copied out here.
            if (FT_Get_Glyph(slot, &g.fill) == 0 && stroker) {
                if (FT_Glyph_Copy(g.fill, &g.outline) == 0 &&
                    FT_Glyph_StrokeBorder(&g.outline, stroker, 0, 1) != 0) {
                    // On success the stroker has replaced the copy with its outer border; on
                    // failure the plain copy remains and must be freed.
                    FT_Done_Glyph(g.outline);
                    g.outline = nullptr;
                }
            }
            pen += slot->advance.x + (embolden ? FT_Pos(size * 64.0f / 24.0f) : 0);
            laid[li].push_back(g);
        }
        widths[li] = pen;
    }
    if (stroker) FT_Stroker_Done(stroker);

    const FT_Pos widest = *std::max_element(widths.begin(), widths.end());
    const float textW = float(widest) / 64.0f;
    const float textH = float(lineHeight) / 64.0f * float(lines.size());
    out.contentSize = fixedBox ? style.dimensions : Size{std::ceil(textW), std::ceil(textH)};
    const int shadowReach =
        style.shadow
            ? int(std::ceil(std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y)))) +
                  style.shadowBlur
            : 0;
    // Room for what reaches past the box. With size 24, outline 2, shadow offset (3, -2) and blur
    // 4, the shadow reaches 3 + 4 = 7 and the margin is 2 + 7 + 6 + 2 = 17.
    out.margin = style.outlineWidth + shadowReach + int(std::ceil(size * 0.25f)) + 2;
    const int W = int(std::ceil(out.contentSize.width)) + 2 * out.margin;
    const int H = int(std::ceil(out.contentSize.height)) + 2 * out.margin;
    out.image = Image(W, H);

    Coverage fillCov(W, H), lineCov(W, H);
    const float boxW = out.contentSize.width, boxH = out.contentSize.height;
    // Negative when the text is taller than a fixed box; the overflow then runs into the margin
    // and is cut at the image edge.
    const float vOffset = style.vAlign == TextVAlign::Top      ? 0
                          : style.vAlign == TextVAlign::Center ? std::floor((boxH - textH) / 2)
                                                               : boxH - textH;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const float lw = float(widths[li]) / 64.0f;
        const float hOffset = style.hAlign == TextHAlign::Left     ? 0
                              : style.hAlign == TextHAlign::Center ? std::floor((boxW - lw) / 2)
                                                                   : boxW - lw;
        // Measured downwards from the top of the text, unlike FreeType's own upward y.
        const FT_Pos baseline = FT_Pos(li) * lineHeight + ascender;
        for (Glyph& g : laid[li]) {
            // Adding 32 before the shift rounds to the nearest pixel: a penX of 100 is 1.56 pixels
            // and gives 132 >> 6 = 2.
            const int ox = out.margin + int(hOffset) + int((g.penX + 32) >> 6);
            const int oy = out.margin + int(vOffset) + int((baseline + 32) >> 6);
            // Uses the glyph up: the conversion frees the outline and puts a bitmap glyph in its
            // place, which is freed after stamping. The pointers left in laid are then stale, so
            // each glyph can be drawn only once.
            auto draw = [&](FT_Glyph glyph, Coverage& cov) {
                if (!glyph) return;
                if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) return;
                auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
                cov.stamp(bg->bitmap, ox + bg->left, oy - bg->top);
                FT_Done_Glyph(glyph);
            };
            draw(g.outline, lineCov);
            draw(g.fill, fillCov);
        }
    }
    if (style.shadow) {
        Coverage both(W, H);
        // The shadow is cast by fill and outline together.
        for (std::size_t i = 0; i < both.a.size(); ++i) both.a[i] = std::max(fillCov.a[i], lineCov.a[i]);
        if (style.shadowBlur > 0) both = boxBlur(both, style.shadowBlur);
        // A positive y offset points up, while image rows count downwards, hence the minus sign.
        compose(out.image, both, style.shadowColor, int(std::lround(style.shadowOffset.x)),
                int(std::lround(-style.shadowOffset.y)));
    }
    if (style.outlineWidth > 0) compose(out.image, lineCov, style.outlineColor, 0, 0);
    // Comes last, because the outline layer also covers the inside of the letters and would hide
    // the fill.
    compose(out.image, fillCov, style.color, 0, 0);
    return out;
}

}  // namespace eng

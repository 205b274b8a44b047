#pragma once

#include <string>
#include <string_view>

#include "eng/image.h"
#include "eng/math.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string fontFile;  // asset name or path of a TTF/OTF file
    float size = 12;       // pixels per em (one design unit per pixel)
    Color4B color{255, 255, 255, 255};
    bool bold = false;     // emboldened unless the face is bold already
    bool italics = false;  // sheared by 0.2
    int outlineWidth = 0;  // 0: none; drawn under the fill
    Color4B outlineColor{0, 0, 0, 255};
    bool shadow = false;  // the text (fill and outline) in shadowColor at shadowOffset, under it
    Color4B shadowColor{0, 0, 0, 255};
    Vec2 shadowOffset;  // design units, y up
    int shadowBlur = 0;
    Size dimensions;  // 0 x 0: the box follows the text
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
};

// A text set into a picture. The box (contentSize) is the text's bounds or the fixed dimensions;
// the picture may reach beyond it by `margin` on every side (outline, shadow, slant).
struct RenderedText {
    Image image;  // (contentSize + 2 margin) pixels, premultiplied
    Size contentSize;
    int margin = 0;
    bool fontFound = false;
};

// The font file to use for an asset name: a real file among the assets, else the catalogue's
// fallback for that font, else DejaVuSans-Bold; empty when none exists (logged once per name).
std::string resolveFontPath(std::string_view fontFile);

// Lines split at '\n'. Width: the widest line's advances; height: lines x line height. Without a
// usable font the text is not drawn and its size is estimated as 0.6 x size per character.
RenderedText renderText(std::string_view utf8, const TextStyle& style);

}  // namespace eng

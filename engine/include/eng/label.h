#pragma once

#include <optional>
#include <string>

#include "eng/font.h"
#include "eng/node.h"

namespace eng {

// A line or block of TrueType text. Size is in design units (one pixel each). Without fixed
// dimensions the content size is the text's bounds (widest line x lines times line height); with
// them, the alignment places the lines inside. The picture is set again only when text or style
// change. Fonts resolve through resolveFontPath (asset, catalogue fallback, DejaVuSans-Bold).
class Label : public Node {
  public:
    ENG_CLASS(Label)
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                Size dimensions = {0, 0}, TextHAlign hAlign = TextHAlign::Left,
                                TextVAlign vAlign = TextVAlign::Top);
    bool init() override;

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontFile() const { return style_.fontFile; }
    float fontSize() const { return style_.size; }
    void setTextColor(Color4B c);
    void enableShadow(Color4B color = {0, 0, 0, 255}, Vec2 offset = {2, -2}, int blur = 0);
    void enableOutline(Color4B color, int width = 1);
    void enableBold();
    void enableItalics();
    void setAlignment(TextHAlign h, TextVAlign v = TextVAlign::Top);
    void setDimensions(Size d);
    const TextStyle& style() const { return style_; }

    void draw(DrawContext& ctx, const Affine& nodeToWorld) override;

  private:
    void relayout();

    std::string text_;
    TextStyle style_;
    RenderedText rendered_;
};

}  // namespace eng

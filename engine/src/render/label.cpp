/*
 * Keeps a text with its style and a picture rendered from the two. Setters change the stored style
 * or text and then render again at once, so drawing only hands the finished picture to the
 * context.
 */
#include "eng/label.h"

#include "eng/renderer.h"

namespace eng {

// Fields are written directly instead of through the setters, so the text is rendered once, after
// all of them are in place. Returns null when no label could be made.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, Size dimensions,
                            TextHAlign hAlign, TextVAlign vAlign) {
    Label* l = make<Label>();
    if (!l) return nullptr;
    l->text_ = text;
    l->style_.fontFile = fontFile;
    l->style_.size = size;
    l->style_.dimensions = dimensions;
    l->style_.hAlign = hAlign;
    l->style_.vAlign = vAlign;
    l->relayout();
    return l;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Must follow every change to text_ or style_, otherwise the picture and the node's content size
// go stale.
void Label::relayout() {
    rendered_ = renderText(text_, style_);
    setContentSize(rendered_.contentSize);
}

void Label::setString(const std::string& text) {
    // Only an unchanged text skips the rendering; the style setters render again even for an equal
    // value.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTextColor(Color4B c) {
    style_.color = c;
    relayout();
}

void Label::enableShadow(Color4B color, Vec2 offset, int blur) {
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowOffset = offset;
    style_.shadowBlur = blur < 0 ? 0 : blur;
    relayout();
}

void Label::enableOutline(Color4B color, int width) {
    style_.outlineColor = color;
    style_.outlineWidth = width < 0 ? 0 : width;
    relayout();
}

void Label::enableBold() {
    style_.bold = true;
    relayout();
}

void Label::enableItalics() {
    style_.italics = true;
    relayout();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    style_.hAlign = h;
    style_.vAlign = v;
    relayout();
}

void Label::setDimensions(Size d) {
    style_.dimensions = d;
    relayout();
}

void Label::draw(DrawContext& ctx, const Affine& nodeToWorld) {
    const Image& img = rendered_.image;
    if (img.empty() || !rendered_.fontFound) return;
    const float m = float(rendered_.margin);
    const Color3B c = color();
    // The picture is shifted back by its margin: with a margin of 3, picture pixel (3, 3) lands on
    // the node's origin. The node's colour and opacity are passed along here, so changing them
    // needs no new rendering.
    ctx.drawImage(img, {0, 0, float(img.width()), float(img.height())},
                  {float(img.width()), float(img.height())}, nodeToWorld * Affine::translate(-m, -m),
                  {c.r, c.g, c.b, uint8_t(opacity())}, BlendFunc::normal());
}

}  // namespace eng

/*
 * Draws a sprite's texture cut down to the share that a percentage leaves visible. The node holds
 * the sprite but submits the quad itself, mixing its own colour and opacity with the sprite's.
 * setPercentage only stores the value; draw works out the visible part from it on each call, as a
 * fraction of the size that is applied to both the quad and the texture rectangle.
 */
#include "eng/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "eng/renderer.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* p = make<ProgressTimer>();
    if (p) p->setSprite(sprite);
    return p;
}

bool ProgressTimer::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size());
}

void ProgressTimer::setPercentage(float p) {
    // NaN has its own test because std::clamp would hand it through.
    percentage_ = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 100.0f);
}

void ProgressTimer::draw(DrawContext& ctx, const Affine& nodeToWorld) {
    Sprite* s = sprite_.get();
    if (!s || !s->texture()) return;
    const Size size = s->contentSize();
    const Rect tex = s->textureRect();
    if (size.width <= 0 || size.height <= 0) return;
    const double left = 1.0 - double(percentage_) / 100.0;
    // At 25 percent with rate (1, 0) and midpoint x 0.5, left is 0.75, fx 0.25 and fy 1. x0 then
    // becomes 0.375, so the middle quarter shows at full height.
    const double fx = std::clamp(1.0 - double(rate_.x) * left, 0.0, 1.0);
    const double fy = std::clamp(1.0 - double(rate_.y) * left, 0.0, 1.0);
    if (fx <= 0 || fy <= 0) return;
    const double x0 = double(midpoint_.x) * (1.0 - fx), y0 = double(midpoint_.y) * (1.0 - fy);  // fractions
    const double w = size.width, h = size.height;
    // Texture rows run top-down while node y runs bottom-up.
    const Rect part(float(tex.minX() + x0 * tex.size.width),
                    float(tex.minY() + (1.0 - y0 - fy) * tex.size.height), float(fx * tex.size.width),
                    float(fy * tex.size.height));
    const Color3B a = color(), b = s->color();
    const Color4B tint{uint8_t(mul255(a.r, b.r)), uint8_t(mul255(a.g, b.g)), uint8_t(mul255(a.b, b.b)),
                       uint8_t(mul255(uint32_t(opacity()), uint32_t(s->opacity())))};
    ctx.drawQuad(s->texture(), part, {float(fx * w), float(fy * h)},
                 nodeToWorld * Affine::translate(x0 * w, y0 * h), tint, s->blendFunc(), s->isFlippedX(),
                 s->isFlippedY());
}

}  // namespace eng

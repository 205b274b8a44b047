/*
 * Draws nodes into an offscreen framebuffer and shows the result as a node of its own. visit
 * renders a subtree at once through a fresh DrawContext, while begin and end only set a flag and
 * add to ops_. Pixels are erased only by clear, so repeated visits add up in the same picture.
 */
#include "eng/render_texture.h"

#include <algorithm>
#include <cmath>

#include "eng/log.h"
#include "eng/scene_renderer.h"

namespace eng {
namespace {

constexpr int kMaxSide = 8192;

uint8_t unit(float v) {
    // NaN counts as 0, since std::clamp would let it through to lround; 0.5 becomes 128.
    return uint8_t(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* rt = make<RenderTexture>();
    if (!rt) return nullptr;
    // A size out of range is logged and clamped, not refused, so the target has at least one
    // pixel.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logTagged("engine", "render texture of %dx%d clamped to 1..%d", width, height, kMaxSide);
        width = std::clamp(width, 1, kMaxSide);
        height = std::clamp(height, 1, kMaxSide);
    }
    rt->target_.resize(width, height);
    rt->setContentSize({float(width), float(height)});
    return rt;
}

bool RenderTexture::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void RenderTexture::begin() {
    drawing_ = true;
    ops_.push_back("begin");
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    target_.clear(premultiply({unit(r), unit(g), unit(b), unit(a)}));
    ops_.push_back("clear");
}

void RenderTexture::visit(Node* node) {
    if (!node) return;
    if (!drawing_) logTagged("engine", "render texture visit outside begin/end; drawn anyway");
    ops_.push_back(std::string("visit ") + node->className());
    // A hidden node is noted in ops_ but draws nothing.
    if (!node->isVisible()) return;
    // One pixel per design unit, origin at the bottom-left corner.
    DrawContext ctx(target_, Affine::translate(0, target_.height()) * Affine::scale(1, -1));
    // In a target 100 pixels high, y = 30 in node space lands at 70 from the top.
    drawSubtree(ctx, node, Affine::identity());
}

void RenderTexture::end() {
    drawing_ = false;
    ops_.push_back("end");
}

void RenderTexture::draw(DrawContext& ctx, const Affine& nodeToWorld) {
    const Image& img = target_.color();
    const Color3B c = color();
    // The picture is stretched to contentSize(), which create sets to the pixel size.
    ctx.drawImage(img, {0, 0, float(img.width()), float(img.height())}, contentSize(), nodeToWorld,
                  {c.r, c.g, c.b, uint8_t(opacity())}, blend_);
}

}  // namespace eng

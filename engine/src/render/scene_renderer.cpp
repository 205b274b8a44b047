#include "eng/scene_renderer.h"

#include <algorithm>

#include "eng/clipping_node.h"
#include "eng/director.h"
#include "eng/scene.h"
#include "eng/view.h"

namespace eng {
namespace {

bool isClipping(const Node* n) {
    return dynamic_cast<const ClippingNode*>(n) != nullptr;
}

bool visibleWithAncestors(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

void drawItems(DrawContext& ctx, const std::vector<DrawItem>& items, const Node* skip);

void drawClipGroup(DrawContext& ctx, ClippingNode* clip, const Affine& clipToWorld) {
    clip->draw(ctx, clipToWorld);
    // Content: the clipping node's children in drawing order, stably sorted by global z.
    std::vector<DrawItem> content;
    for (Node* child : clip->children()) {
        DrawOrderOptions opt;
        opt.isGroup = isClipping;
        opt.parentToWorld = clipToWorld;
        auto part = collectDrawOrder(child, opt);
        content.insert(content.end(), part.begin(), part.end());
    }
    std::stable_sort(content.begin(), content.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.node->globalZOrder() < b.node->globalZOrder();
    });
    Node* stencil = clip->stencil();
    if (!stencil) {
        drawItems(ctx, content, nullptr);
        return;
    }
    if (!visibleWithAncestors(stencil)) return;
    // A stencil placed elsewhere in the tree clips where it is drawn on screen.
    const Affine stencilParent = stencil->parent() ? stencil->parent()->nodeToWorld() : clipToWorld;
    ctx.beginStencil(clip->alphaThreshold());
    drawSubtree(ctx, stencil, stencilParent);
    ctx.beginClippedContent(clip->isInverted());
    drawItems(ctx, content, nullptr);
    ctx.endClip();
}

void drawItems(DrawContext& ctx, const std::vector<DrawItem>& items, const Node* skip) {
    for (const DrawItem& item : items) {
        if (item.node == skip) continue;
        if (auto* clip = dynamic_cast<ClippingNode*>(item.node))
            drawClipGroup(ctx, clip, item.nodeToWorld);
        else
            item.node->draw(ctx, item.nodeToWorld);
    }
}

}  // namespace

void drawSubtree(DrawContext& ctx, Node* root, const Affine& parentToWorld) {
    if (!root || !root->isVisible()) return;
    DrawOrderOptions opt;
    opt.isGroup = isClipping;
    opt.parentToWorld = parentToWorld;
    drawItems(ctx, collectDrawOrder(root, opt), nullptr);
}

void renderScene(Scene* scene, Framebuffer& target, Size designSize) {
    target.clear({0, 0, 0, 255});
    target.clearStencil();
    if (!scene || designSize.width <= 0 || designSize.height <= 0) return;
    const double sx = double(target.width()) / designSize.width;
    const double sy = double(target.height()) / designSize.height;
    DrawContext ctx(target, Affine::translate(0, target.height()) * Affine::scale(sx, -sy));
    drawSubtree(ctx, scene, Affine::identity());
}

void renderFrame(Framebuffer& target) {
    Director& d = Director::instance();
    Size frame{1024, 768};
    if (View* v = d.view()) frame = v->frameSize();
    const int w = std::max(1, int(frame.width)), h = std::max(1, int(frame.height));
    if (target.width() != w || target.height() != h) target.resize(w, h);
    renderScene(d.runningScene(), target, d.winSize());
}

Image renderFrame() {
    Framebuffer fb;
    renderFrame(fb);
    return fb.color();
}

}  // namespace eng

#include "eng/scene_renderer.h"

#include <algorithm>
#include <utility>

#include "band_workers.h"
#include "draw_recording.h"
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

// Items in drawing order with the clipping node behind each (null for plain nodes), looked up
// once however often the list is drawn.
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<ClippingNode*> clips;

    explicit DrawList(std::vector<DrawItem> list) : items(std::move(list)) {
        clips.reserve(items.size());
        for (const DrawItem& item : items) clips.push_back(dynamic_cast<ClippingNode*>(item.node));
    }
};

void drawItems(DrawContext& ctx, const DrawList& list);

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
    const DrawList list(std::move(content));
    if (!stencil) {
        drawItems(ctx, list);
        return;
    }
    if (!visibleWithAncestors(stencil)) return;
    // A stencil placed elsewhere in the tree clips where it is drawn on screen.
    const Affine stencilParent = stencil->parent() ? stencil->parent()->nodeToWorld() : clipToWorld;
    ctx.beginStencil(clip->alphaThreshold());
    drawSubtree(ctx, stencil, stencilParent);
    ctx.beginClippedContent(clip->isInverted());
    drawItems(ctx, list);
    ctx.endClip();
}

void drawItems(DrawContext& ctx, const DrawList& list) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (ClippingNode* clip = list.clips[i])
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
    drawItems(ctx, DrawList(collectDrawOrder(root, opt)));
}

namespace {

// Rows per band: a band of the colour buffer stays in the processor's cache while every primitive
// over it is drawn.
constexpr std::size_t kBandBytes = 256 * 1024;

int bandRows(int width) {
    return int(std::max<std::size_t>(8, kBandBytes / (std::size_t(std::max(width, 1)) * sizeof(Pixel))));
}

void clearRows(Framebuffer& target, int y0, int y1) {
    const std::size_t w = std::size_t(target.width());
    std::fill(target.color().row(y0), target.color().row(y0) + std::size_t(y1 - y0) * w,
              packPixel(0, 0, 0, 255));
    std::fill(target.stencil() + std::size_t(y0) * w, target.stencil() + std::size_t(y1) * w, uint8_t(0));
}

}  // namespace

void renderScene(Scene* scene, Framebuffer& target, Size designSize) {
    if (!scene || !scene->isVisible() || designSize.width <= 0 || designSize.height <= 0) {
        target.clear({0, 0, 0, 255});
        target.clearStencil();
        return;
    }
    const double sx = double(target.width()) / designSize.width;
    const double sy = double(target.height()) / designSize.height;
    const Affine worldToTarget = Affine::translate(0, target.height()) * Affine::scale(sx, -sy);
    DrawOrderOptions opt;
    opt.isGroup = isClipping;
    opt.parentToWorld = Affine::identity();
    // The nodes draw once into a recording, which is then replayed band by band: every pixel
    // still sees the same draws in the same order, so the bytes depend neither on the band size
    // nor on which thread draws a band.
    DrawRecording recording;
    {
        DrawContext recorder(target, worldToTarget, &recording);
        drawItems(recorder, DrawList(collectDrawOrder(scene, opt)));
    }
    const int rows = bandRows(target.width());
    const int bands = (target.height() + rows - 1) / rows;
    runOnRenderThreads(bands, [&](int band) {
        const int y = band * rows;
        const int y1 = std::min(target.height(), y + rows);
        clearRows(target, y, y1);
        DrawContext ctx(target, worldToTarget);
        ctx.pushPixelScissor({0, y, target.width(), y1});
        ctx.replay(recording);
    });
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

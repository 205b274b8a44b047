/*
 * Turns quads, images and triangle meshes into pixels of a Framebuffer, limited by a stack of
 * scissors and by nested stencil clips. A draw is transformed to target pixels, dropped if it
 * cannot show, then snapped and handed to the raster functions. With a DrawRecording attached,
 * draws are appended as commands instead, which replay later runs in order. A clip needs a fixed
 * sequence: beginStencil, the mask's draws, beginClippedContent, the content's draws, endClip.
 */
#include "eng/renderer.h"

#include <algorithm>
#include <cmath>

#include "draw_recording.h"
#include "eng/log.h"
#include "eng/texture.h"
#include "raster.h"

namespace eng {

Framebuffer::Framebuffer(int width, int height) {
    resize(width, height);
}

void Framebuffer::resize(int width, int height) {
    color_ = Image(width, height);
    // Sized from color_ and not from the arguments, so there is one stencil byte for each pixel of
    // the image. Zero is the value of a pixel outside any mask.
    stencil_.assign(std::size_t(color_.width()) * std::size_t(color_.height()), 0);
}

void Framebuffer::clear(Color4B premultiplied) {
    // Leaves the stencil as it is; clearStencil resets that separately.
    color_.fill(premultiplied);
}
void Framebuffer::clearStencil() {
    std::fill(stencil_.begin(), stencil_.end(), uint8_t(0));
}

DrawContext::DrawContext(Framebuffer& target, const Affine& worldToTarget, DrawRecording* recording)
    : target_(target), worldToTarget_(worldToTarget), recording_(recording) {
    // The whole target is the bottom entry. popScissor keeps it, so scissors_.back() is valid for
    // every draw.
    scissors_.push_back({0, 0, target.width(), target.height()});
}

void DrawContext::replay(const DrawRecording& recording) {
    using Op = DrawRecording::Op;
    // A command with a null image was recorded without a picture; drawImage takes an empty image
    // for that.
    static const Image kNoPicture;
    // Commands go through the ordinary calls, so scissors and clips build up in the recorded
    // order. Transforms were stored up to world space, and this context's worldToTarget_ does the
    // rest.
    for (const DrawRecording::Command& c : recording.commands) {
        switch (c.op) {
            case Op::Image:
                drawImage(c.image ? *c.image : kNoPicture, c.texRect, c.size, c.transform, c.tint, c.blend,
                          c.flipX, c.flipY);
                break;
            case Op::Mesh:
                // All meshes share two arrays. Indices count from the command's own first vertex,
                // so both pointers are moved to its offsets.
                drawMesh(c.image, recording.vertices.data() + c.firstVertex, c.vertexCount,
                         recording.indices.data() + c.firstIndex, c.indexCount, c.transform, c.tint, c.blend);
                break;
            case Op::Scissor:
                // A scissor command carries its world rectangle in texRect.
                pushScissor(c.texRect);
                break;
            case Op::PopScissor:
                popScissor();
                break;
            case Op::BeginStencil:
                beginStencil(c.alphaThreshold);
                break;
            case Op::BeginContent:
                beginClippedContent(c.inverted);
                break;
            case Op::EndClip:
                endClip();
                break;
        }
    }
}

namespace {

struct Transformed {
    double x[4], y[4];
};

// Transformed corners must be finite and at least touch the clip rectangle to be drawn.
bool visible(const double* xs, const double* ys, std::size_t n, const DrawContext::PixelRect& clip) {
    double minx = xs[0], maxx = xs[0], miny = ys[0], maxy = ys[0];
    for (std::size_t i = 0; i < n; ++i) {
        // Tested for each corner because std::min and std::max can drop a NaN without a trace.
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return false;
        minx = std::min(minx, xs[i]);
        maxx = std::max(maxx, xs[i]);
        miny = std::min(miny, ys[i]);
        maxy = std::max(maxy, ys[i]);
    }
    if (maxx < clip.x0 || minx > clip.x1 || maxy < clip.y0 || miny > clip.y1) return false;
    // The limit is 2^26 pixels or 2^30 snapped units, so an edge spans at most 2^31 per axis and a
    // product of two spans is at most 2^62.
    return minx > -raster::kMaxCoordinate && maxx < raster::kMaxCoordinate &&
           miny > -raster::kMaxCoordinate && maxy < raster::kMaxCoordinate;
}

}  // namespace

void DrawContext::drawQuad(Texture* texture, const Rect& texRect, Size size, const Affine& nodeToWorld,
                           Color4B tint, BlendFunc blend, bool flipX, bool flipY) {
    if (recording_) {
        recording_->commands.push_back({.op = DrawRecording::Op::Image,
                                        .flipX = flipX,
                                        .flipY = flipY,
                                        .image = texture ? &texture->image() : nullptr,
                                        .texRect = texRect,
                                        .size = size,
                                        .transform = nodeToWorld,
                                        .tint = tint,
                                        .blend = blend});
        return;
    }
    if (texture)
        drawImage(texture->image(), texRect, size, nodeToWorld, tint, blend, flipX, flipY);
    else
        drawImage(Image(), texRect, size, nodeToWorld, tint, blend, flipX, flipY);
}

void DrawContext::drawImage(const Image& image, const Rect& texRect, Size size, const Affine& nodeToWorld,
                            Color4B tint, BlendFunc blend, bool flipX, bool flipY) {
    // The command keeps the image's address, not its pixels, so the image must still exist at
    // replay. Culling is left to the replaying context.
    if (recording_) {
        recording_->commands.push_back({.op = DrawRecording::Op::Image,
                                        .flipX = flipX,
                                        .flipY = flipY,
                                        .image = image.empty() ? nullptr : &image,
                                        .texRect = texRect,
                                        .size = size,
                                        .transform = nodeToWorld,
                                        .tint = tint,
                                        .blend = blend});
        return;
    }
    // Fully transparent with a source-over style blend changes nothing.
    const bool noOp = tint.a == 0 && blend.dst == blend::ONE_MINUS_SRC_ALPHA &&
                      (blend.src == blend::ZERO || blend.src == blend::ONE || blend.src == blend::SRC_ALPHA);
    // With alpha 0 the premultiplied source is 0 and the destination is multiplied by 1, so no
    // pixel changes. A mask draw still has to go on, because it marks the stencil and, with the
    // threshold off, does not look at alpha.
    if (noOp && stencilMode_ != StencilMode::Write) {
        ++culled_;
        return;
    }
    const Affine m = worldToTarget_ * nodeToWorld;
    const double w = size.width, h = size.height;
    const double cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
    double xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = m.a * cx[i] + m.c * cy[i] + m.tx;
        ys[i] = m.b * cx[i] + m.d * cy[i] + m.ty;
    }
    if (!visible(xs, ys, 4, scissors_.back())) {
        ++culled_;
        return;
    }
    double u0 = texRect.minX(), u1 = texRect.maxX();
    double vTop = texRect.minY(), vBottom = texRect.maxY();
    // Flipping swaps texture edges and not corners, so the covered pixels stay the same.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    // Node-space corners (0,0) (w,0) (w,h) (0,h): y up, so the bottom corners take the rect's bottom texels.
    const double us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
    raster::FixedVertex fv[4];
    for (int i = 0; i < 4; ++i) fv[i] = {raster::snap(xs[i]), raster::snap(ys[i])};

    raster::UvPlane plane;
    // One plane serves both halves of the quad. If snapping puts corners 0, 1 and 2 on one line,
    // corners 1, 2 and 3 are tried; if they fail as well, the quad is culled.
    if (!raster::planeFrom(fv, us, vs, plane) && !raster::planeFrom(fv + 1, us + 1, vs + 1, plane)) {
        ++culled_;
        return;
    }
    raster::Source source;
    // For an empty image source.texels stays null and the quad is filled with plain tint.
    if (!image.empty()) source = {image.data(), image.width(), image.height()};
    // The mask bounds are touched only in Write mode, which beginStencil enters together with a
    // new group, so the pointer is null only when it is not used.
    raster::State state{scissors_.back(),
                        stencilMode_,
                        target_.stencil(),
                        stencilRef_,
                        clipGroups_.empty() ? uint8_t(0) : clipGroups_.back().base,
                        alphaThreshold_,
                        thresholdOff_,
                        clipGroups_.empty() ? nullptr : &clipGroups_.back().maskBounds};
    const Color4B t = premultiply(tint);
    // The halves share the diagonal from corner 0 to 2. The fill rule gives each pixel on it to
    // one half, so a translucent tint leaves no darker line.
    raster::fillTriangle(target_.color(), source, fv[0], fv[1], fv[2], plane, t, blend, state);
    raster::fillTriangle(target_.color(), source, fv[0], fv[2], fv[3], plane, t, blend, state);
    ++drawn_;
}

void DrawContext::drawTriangles(Texture* texture, std::span<const TexVertex> vertices,
                                std::span<const uint16_t> indices, const Affine& toWorld, Color4B tint,
                                BlendFunc blend) {
    const Image* image = texture ? &texture->image() : nullptr;
    if (recording_) {
        DrawRecording& r = *recording_;
        // The offsets are taken before the inserts below, so they name this mesh's first vertex
        // and index. Both spans are copied, and the caller may drop them afterwards.
        r.commands.push_back({.op = DrawRecording::Op::Mesh,
                              .image = image,
                              .transform = toWorld,
                              .tint = tint,
                              .blend = blend,
                              .firstVertex = uint32_t(r.vertices.size()),
                              .vertexCount = uint32_t(vertices.size()),
                              .firstIndex = uint32_t(r.indices.size()),
                              .indexCount = uint32_t(indices.size())});
        r.vertices.insert(r.vertices.end(), vertices.begin(), vertices.end());
        r.indices.insert(r.indices.end(), indices.begin(), indices.end());
        return;
    }
    drawMesh(image, vertices.data(), vertices.size(), indices.data(), indices.size(), toWorld, tint, blend);
}

void DrawContext::drawMesh(const Image* image, const TexVertex* vertices, std::size_t vertexCount,
                           const uint16_t* indices, std::size_t indexCount, const Affine& toWorld,
                           Color4B tint, BlendFunc blend) {
    const Affine m = worldToTarget_ * toWorld;
    raster::Source source;
    if (image && !image->empty()) source = {image->data(), image->width(), image->height()};
    raster::State state{scissors_.back(),
                        stencilMode_,
                        target_.stencil(),
                        stencilRef_,
                        clipGroups_.empty() ? uint8_t(0) : clipGroups_.back().base,
                        alphaThreshold_,
                        thresholdOff_,
                        clipGroups_.empty() ? nullptr : &clipGroups_.back().maskBounds};
    const Color4B t = premultiply(tint);
    // Indices left over after the last full triple are ignored: 7 indices draw two triangles.
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        double xs[3], ys[3], us[3], vs[3];
        raster::FixedVertex fv[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const std::size_t idx = indices[i + k];
            // An index past the vertices drops only its own triangle.
            if (idx >= vertexCount) {
                valid = false;
                break;
            }
            const TexVertex& v = vertices[idx];
            xs[k] = m.a * v.pos.x + m.c * v.pos.y + m.tx;
            ys[k] = m.b * v.pos.x + m.d * v.pos.y + m.ty;
            // uv is used unscaled, so it counts in texels and not from 0 to 1.
            us[k] = v.uv.x;
            vs[k] = v.uv.y;
        }
        if (!valid || !visible(xs, ys, 3, scissors_.back())) {
            ++culled_;
            continue;
        }
        for (int k = 0; k < 3; ++k) fv[k] = {raster::snap(xs[k]), raster::snap(ys[k])};
        raster::UvPlane plane;
        // Fails for corners that snap onto one line and for texture steps too large for the plane.
        // Such a triangle adds to neither counter.
        if (!raster::planeFrom(fv, us, vs, plane)) continue;
        raster::fillTriangle(target_.color(), source, fv[0], fv[1], fv[2], plane, t, blend, state);
        ++drawn_;
    }
}

void DrawContext::pushScissor(const Rect& rectInWorld) {
    if (recording_) {
        recording_->commands.push_back({.op = DrawRecording::Op::Scissor, .texRect = rectInWorld});
        return;
    }
    const Rect r = worldToTarget_.applyRect(rectInWorld);
    const PixelRect& top = scissors_.back();
    // Rounds outwards, so a partly covered pixel stays in: 10.2 to 20.5 becomes 10 to 21. Clamping
    // to the enclosing entry lets a nested scissor only shrink, and doing it in double keeps a
    // huge value from overflowing int.
    PixelRect p{int(std::clamp(std::floor(double(r.minX())), double(top.x0), double(top.x1))),
                int(std::clamp(std::floor(double(r.minY())), double(top.y0), double(top.y1))),
                int(std::clamp(std::ceil(double(r.maxX())), double(top.x0), double(top.x1))),
                int(std::clamp(std::ceil(double(r.maxY())), double(top.y0), double(top.y1)))};
    if (!std::isfinite(r.minX()) || !std::isfinite(r.maxX()) || !std::isfinite(r.minY()) ||
        !std::isfinite(r.maxY()))
        p = {top.x0, top.y0, top.x0, top.y0};
    // Pushed even when empty, so that the matching popScissor removes this entry and not the
    // enclosing one.
    scissors_.push_back(p);
}

void DrawContext::pushPixelScissor(const PixelRect& r) {
    const PixelRect& top = scissors_.back();
    PixelRect p{std::max(r.x0, top.x0), std::max(r.y0, top.y0), std::min(r.x1, top.x1),
                std::min(r.y1, top.y1)};
    // Rectangles that do not meet give x0 > x1 or y0 > y1. An empty one at the corner keeps the
    // bounds in order, which std::clamp in pushScissor needs.
    if (p.empty()) p = {top.x0, top.y0, top.x0, top.y0};
    scissors_.push_back(p);
}

void DrawContext::popScissor() {
    if (recording_) {
        recording_->commands.push_back({.op = DrawRecording::Op::PopScissor});
        return;
    }
    if (scissors_.size() > 1) scissors_.pop_back();
}

void DrawContext::beginStencil(float alphaThreshold) {
    if (recording_) {
        recording_->commands.push_back(
            {.op = DrawRecording::Op::BeginStencil, .alphaThreshold = alphaThreshold});
        ++clipDepth_;
        return;
    }
    // From the ninth level on only the depth is counted and no group is pushed; endClip uses that
    // count to tell which calls have nothing to undo.
    if (clipDepth_ >= 8) {
        logTagged("engine", "clipping nested deeper than 8 levels; inner clip ignored");
        ++clipDepth_;
        return;
    }
    // A nested mask may only mark pixels where the enclosing group's content would show: inside
    // its window, or outside it when that group is inverted.
    const uint8_t base = clipGroups_.empty() ? uint8_t(0) : clipGroups_.back().contentRef;
    ++clipDepth_;
    stencilMode_ = StencilMode::Write;
    // Each level marks with its own depth. A second-level mask inside a normal first-level clip
    // turns 1 into 2; inside an inverted one it turns 0 into 2.
    stencilRef_ = uint8_t(clipDepth_);
    // The negated comparison also catches NaN. With the threshold off, every pixel the mask's
    // shape covers is marked, whatever its alpha.
    thresholdOff_ = !(alphaThreshold < 1.0f) || alphaThreshold < 0.0f || std::isnan(alphaThreshold);
    // 0.5 becomes 127, so the lowest alpha that marks is 128.
    alphaThreshold_ = thresholdOff_ ? 0 : uint8_t(std::floor(double(alphaThreshold) * 255.0));
    clipGroups_.push_back({{}, stencilRef_, base, stencilRef_});
}

void DrawContext::beginClippedContent(bool inverted) {
    if (recording_) {
        recording_->commands.push_back({.op = DrawRecording::Op::BeginContent, .inverted = inverted});
        return;
    }
    if (clipDepth_ > 8 || clipGroups_.empty()) return;
    ClipGroup& group = clipGroups_.back();
    stencilMode_ = StencilMode::Equal;
    // Inverted content shows where the mask left the base value, so it still stays within the
    // enclosing clip.
    stencilRef_ = inverted ? group.base : group.level;
    // Kept in the group because a nested clip overwrites stencilRef_: its mask takes this value as
    // base, and its endClip restores the test from it.
    group.contentRef = stencilRef_;
}

void DrawContext::endClip() {
    if (recording_) {
        recording_->commands.push_back({.op = DrawRecording::Op::EndClip});
        if (clipDepth_ > 0) --clipDepth_;
        return;
    }
    if (clipDepth_ == 0) return;
    if (clipDepth_ > 8) {
        --clipDepth_;
        return;
    }
    // Every pixel at this group's level was marked by its mask: give it back its earlier value.
    const ClipGroup group = clipGroups_.back();
    // The entry is destroyed here, so group above has to be a copy.
    clipGroups_.pop_back();
    const PixelRect& mb = group.maskBounds;
    uint8_t* st = target_.stencil();
    const std::size_t W = std::size_t(target_.width());
    // Without this step the enclosing content would fail its test on the marked pixels, and a
    // later clip at the same depth would find old marks. The bounds save a pass over the whole
    // target.
    for (int y = mb.y0; y < mb.y1; ++y)
        for (int x = mb.x0; x < mb.x1; ++x)
            if (st[y * W + x] == group.level) st[y * W + x] = group.base;
    --clipDepth_;
    if (clipDepth_ == 0) {
        stencilMode_ = StencilMode::Off;
        stencilRef_ = 0;
    } else {
        // Back to the enclosing group's content test.
        stencilMode_ = StencilMode::Equal;
        stencilRef_ = clipGroups_.back().contentRef;
    }
}

}  // namespace eng

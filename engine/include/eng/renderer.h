#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "eng/blend.h"
#include "eng/image.h"
#include "eng/math.h"

namespace eng {

class Texture;
struct DrawRecording;

// A drawing target: premultiplied RGBA8 colour plus an 8-bit stencil, row 0 at the top.
class Framebuffer {
  public:
    Framebuffer() = default;
    Framebuffer(int width, int height);

    int width() const { return color_.width(); }
    int height() const { return color_.height(); }
    Image& color() { return color_; }
    const Image& color() const { return color_; }
    uint8_t* stencil() { return stencil_.data(); }
    const uint8_t* stencil() const { return stencil_.data(); }

    void clear(Color4B premultiplied);
    void clearStencil();
    void resize(int width, int height);

  private:
    Image color_;
    std::vector<uint8_t> stencil_;
};

// A vertex of a textured triangle list: position in the caller's space, texture coordinate in
// texels of the texture's image (origin at the image's top-left corner, v grows downwards).
struct TexVertex {
    Vec2 pos;
    Vec2 uv;
};

// The drawing API shared by every kind of node (sprites, labels, particles, skeletons, render
// textures). A DrawContext draws into one Framebuffer; `worldToTarget` maps the space the caller's
// transforms end in (design units, y up) to target pixels (y down).
//
//   drawQuad(texture, texRect, size, nodeToWorld, tint, blend)
//       draws the `texRect` part of the texture (texels, top-left origin) onto the rectangle
//       (0, 0)-(size) of node space, y up, so that texRect's top edge lands at y = size.height.
//       `flipX` / `flipY` mirror the picture inside that rectangle.
//   drawTriangles(texture, vertices, indices, toWorld, tint, blend)
//       a triangle list (three indices per triangle) with texture coordinates per vertex.
//
// `tint` is a straight colour: rgb multiply the texels' colour, a is the opacity. A null texture
// draws solid tint. `blend` is any BlendFunc on premultiplied pixels (BlendFunc::normal() for
// ordinary drawing). Drawing is deterministic to the byte: vertices are transformed in double and
// snapped to 1/16 pixel, edges are integer functions with a top-left fill rule, sampling is
// bilinear with 8-bit weights and clamp to edge, and no floating point is used per pixel.
// Primitives outside the target are culled before any fixed-point work.
//
// Clipping: a scissor stack (rectangles in the caller's space, reduced to their pixel bounding
// box) and a stencil for clipping groups: beginStencil() starts drawing a mask (nothing reaches
// the colour buffer; texels whose alpha x opacity exceeds the threshold mark it, a threshold of 1 or
// more marks every covered texel), beginClippedContent() draws normally but only where the mask is
// set (or, inverted, where it is not), endClip() removes the mask. Groups nest up to 8 levels; a
// nested group's mask and content stay where the enclosing group's content shows.
//
// Recording: a context made with a DrawRecording rasterises nothing; it keeps every call, and
// replay() then draws them into another context exactly as if they had been made there. A frame
// is recorded once and replayed band by band, on several threads when asked.
class DrawContext {
  public:
    DrawContext(Framebuffer& target, const Affine& worldToTarget, DrawRecording* recording = nullptr);

    Framebuffer& target() { return target_; }
    const Affine& worldToTarget() const { return worldToTarget_; }

    void drawQuad(Texture* texture, const Rect& texRect, Size size, const Affine& nodeToWorld, Color4B tint,
                  BlendFunc blend, bool flipX = false, bool flipY = false);
    void drawTriangles(Texture* texture, std::span<const TexVertex> vertices,
                       std::span<const uint16_t> indices, const Affine& toWorld, Color4B tint,
                       BlendFunc blend);
    // The same for a plain image (render textures, tests).
    void drawImage(const Image& image, const Rect& texRect, Size size, const Affine& nodeToWorld,
                   Color4B tint, BlendFunc blend, bool flipX = false, bool flipY = false);

    void pushScissor(const Rect& rectInWorld);
    void popScissor();

    void beginStencil(float alphaThreshold);
    void beginClippedContent(bool inverted);
    void endClip();
    int clipDepth() const { return clipDepth_; }

    // Draws every call of `recording` (made with the same worldToTarget) into this context.
    void replay(const DrawRecording& recording);

    // Number of primitives rasterised / culled so far (benchmarks and tests of culling).
    std::size_t drawnPrimitives() const { return drawn_; }
    std::size_t culledPrimitives() const { return culled_; }

    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    enum class StencilMode { Off, Write, Equal };

    // A scissor given in target pixels, intersected with the current one (frames drawn in bands).
    void pushPixelScissor(const PixelRect& r);

  private:
    void drawMesh(const Image* image, const TexVertex* vertices, std::size_t vertexCount,
                  const uint16_t* indices, std::size_t indexCount, const Affine& toWorld, Color4B tint,
                  BlendFunc blend);

    Framebuffer& target_;
    Affine worldToTarget_;
    DrawRecording* recording_ = nullptr;
    std::vector<PixelRect> scissors_;
    StencilMode stencilMode_ = StencilMode::Off;
    uint8_t stencilRef_ = 0;
    uint8_t alphaThreshold_ = 0;
    bool thresholdOff_ = true;
    int clipDepth_ = 0;
    // One open clipping group: its stencil level, the level its mask may overwrite (where the
    // enclosing group's content shows) and the level its content is drawn on.
    struct ClipGroup {
        PixelRect maskBounds;
        uint8_t level = 0;
        uint8_t base = 0;
        uint8_t contentRef = 0;
    };
    std::vector<ClipGroup> clipGroups_;
    std::size_t drawn_ = 0, culled_ = 0;
};

}  // namespace eng

#pragma once

#include <string>
#include <vector>

#include "eng/blend.h"
#include "eng/node.h"
#include "eng/renderer.h"

namespace eng {

// An off-screen picture of w x h pixels (one per design unit, origin bottom-left) that nodes are
// drawn into, shown like a sprite (content size w x h, anchor (0.5, 0.5)). Its pixels are state
// of the game, so drawing into it always happens, headless or not.
//
//   begin() / beginWithClear(r, g, b, a) ... visit(node) ... end()
//
// visit draws the node and its visible subtree with the node's own node-to-parent transform as
// root (its parent's is not applied), each node with its own blend function; nodes outside the
// scene graph can be visited and may be released right after. An invisible node draws nothing.
// The drawing is complete when visit returns, so end() and the director's renderNow() add nothing.
// clear() clears at once, inside or outside begin/end.
class RenderTexture : public Node {
  public:
    ENG_CLASS(RenderTexture)
    static RenderTexture* create(int width, int height);
    bool init() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void visit(Node* node);
    void end();
    // Straight colour components in 0..1.
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }

    const Image& image() const { return target_.color(); }
    Image& image() { return target_.color(); }
    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc blendFunc() const { return blend_; }
    // What was done to the picture, in order ("begin", "clear", "visit <class>", "end"), for tests.
    const std::vector<std::string>& operations() const { return ops_; }

    void draw(DrawContext& ctx, const Affine& nodeToWorld) override;

  private:
    Framebuffer target_;
    bool drawing_ = false;
    BlendFunc blend_ = BlendFunc::normal();
    std::vector<std::string> ops_;
};

}  // namespace eng

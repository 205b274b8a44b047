#pragma once

#include "eng/node.h"
#include "eng/ref.h"

namespace eng {

// Shows its children only where its stencil is drawn. The stencil is drawn into the mask at its
// own world transform when it has a parent elsewhere in the tree (a window carried by another
// node), else as if it were a child of the clipping node; it is never drawn to colour by the
// clipping node. Texels whose alpha x opacity exceed the alpha threshold mark the mask (1, the
// default, or more: every texel the stencil covers). While the stencil or any of its ancestors is
// invisible, nothing of the content is drawn. Inverted: the content shows where the mask is not.
class ClippingNode : public Node {
  public:
    ENG_CLASS(ClippingNode)
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;

    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* stencil() const { return stencil_.get(); }
    void setAlphaThreshold(float t) { threshold_ = t; }
    float alphaThreshold() const { return threshold_; }
    void setInverted(bool inv) { inverted_ = inv; }
    bool isInverted() const { return inverted_; }

  private:
    RefPtr<Node> stencil_;
    float threshold_ = 1;
    bool inverted_ = false;
};

}  // namespace eng

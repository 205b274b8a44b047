/*
 * Creates clipping nodes, with or without a stencil; the stencil is set only if creation
 * succeeded.
 */
#include "eng/clipping_node.h"

namespace eng {

ClippingNode* ClippingNode::create() {
    return make<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* c = make<ClippingNode>();
    if (c) c->setStencil(stencil);
    return c;
}

bool ClippingNode::init() {
    return Node::init();
}

}  // namespace eng

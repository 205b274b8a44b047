/*
 * Boxes reach right and up from the centres, so unequal sizes make the test one-sided: with sizes
 * 20 and 50, a may lie about 20 left of b or about 50 right of it.
 */
#include "excavation/centre_box.h"

#include "eng/node.h"

eng::Rect centreBox(const eng::Node* node, float w, float h) {
    const eng::Rect box = node->boundingBox();
    return {box.midX(), box.midY(), w, h};
}

bool centreBoxesMeet(const eng::Node* a, float aSize, const eng::Node* b, float bSize) {
    return centreBox(a, aSize, aSize).intersectsRect(centreBox(b, bSize, bSize));
}

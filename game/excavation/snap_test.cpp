/*
 * Decides whether a dragged piece fits a target, with the target's opacity as the only record that
 * it is taken.
 */
#include "excavation/snap_test.h"

#include "eng/math.h"
#include "eng/node.h"

namespace {

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Rect box = node->boundingBox();
    return {box.midX(), box.midY()};
}

}  // namespace

bool SnapTest(const eng::Node* piece, const eng::Node* target, float box) {
    if (!piece || !target) return false;
    // The opacity is compared exactly, so a fade or other opacity change on a placed target would
    // open it again.
    if (isPlaced(target) || piece->tag() != target->tag()) return false;
    const eng::Vec2 a = centreOf(piece);
    const eng::Vec2 b = centreOf(target);
    return eng::Rect(a.x, a.y, box, box).intersectsRect(eng::Rect(b.x, b.y, box, box));
}

void markPlaced(eng::Node* target) {
    if (target) target->setOpacity(kPlacedOpacity);
}

bool isPlaced(const eng::Node* target) {
    return target && target->opacity() == kPlacedOpacity;
}

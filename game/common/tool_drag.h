#pragma once

#include <limits>

#include "eng/math.h"
#include "eng/node.h"

// How a dragged tool follows the finger: the tool sits at the touch plus `offset`, and its working
// tip (the hitDot) at the tool plus `tip`. A tool with a left limit stops there: while the touch x
// is at or below it, the tool is held at x = limit + offset x and only its y follows the finger.
struct DragRule {
    eng::Vec2 offset{};
    eng::Vec2 tip{};
    float leftLimit = std::numeric_limits<float>::lowest();
};

// Moves `tool` and then `tipDot` (null: the tip stays where it is) for a touch at `touch`.
inline void dragTool(eng::Node* tool, eng::Node* tipDot, eng::Vec2 touch, const DragRule& rule) {
    const float x = touch.x > rule.leftLimit ? touch.x : rule.leftLimit;
    tool->setPosition(x + rule.offset.x, touch.y + rule.offset.y);
    if (tipDot) tipDot->setPosition(tool->position() + rule.tip);
}

// The working tip's box meets a node's box, or a fixed zone.
inline bool tipMeets(const eng::Node* tipDot, const eng::Node* target) {
    return tipDot->boundingBox().intersectsRect(target->boundingBox());
}
inline bool tipMeets(const eng::Node* tipDot, const eng::Rect& zone) {
    return tipDot->boundingBox().intersectsRect(zone);
}

#pragma once

namespace eng {
class Node;
}

// The placement test of a dragged piece on a target, shared by the jigsaw and the X-ray puzzles.
//
// Each node stands for a box of `box` x `box` whose lower-left corner sits at the centre of the
// node's bounding box. A piece fits a target when the two boxes meet (touching edges count, so
// centres exactly `box` apart still fit), both carry the same tag and the target is not placed yet.

// Opacity that marks a target as placed; a placed target takes no further piece.
inline constexpr int kPlacedOpacity = 254;

bool SnapTest(const eng::Node* piece, const eng::Node* target, float box);

// Marks the target placed, so that every later test against it fails.
void markPlaced(eng::Node* target);
bool isPlaced(const eng::Node* target);

// Index of the first target in `targets` that the piece fits, or -1 when none does. Targets that
// the piece touches but that are placed or carry another tag are passed over.
// Any range of node pointers will do (an array of sprites, a span of nodes).
template <class Targets>
int firstFittingTarget(const eng::Node* piece, const Targets& targets, float box) {
    int index = 0;
    for (const eng::Node* target : targets) {
        if (SnapTest(piece, target, box)) return index;
        ++index;
    }
    return -1;
}

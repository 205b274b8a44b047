#pragma once

#include "eng/math.h"

namespace eng {
class Node;
}

// A w x h box standing on the centre of a node's bounding box: its lower-left corner is there and
// it reaches w to the right and h up. The cleaning station tests its tools with such boxes.
eng::Rect centreBox(const eng::Node* node, float w, float h);

// Whether the boxes of two nodes, each of its own size, meet.
bool centreBoxesMeet(const eng::Node* a, float aSize, const eng::Node* b, float bSize);

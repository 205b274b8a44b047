#pragma once

#include <array>

#include "eng/math.h"

// Where the jigsaw of a dinosaur stands: its silhouette, the animated dinosaur shown at the end with
// its size, and the six numbered targets.
struct JigsawLayout {
    eng::Vec2 shadow;
    eng::Vec2 skeleton;
    std::array<eng::Vec2, 6> targets;
    float skeletonScale;
    float skeletonRotation;
};

// The layout of dinosaur 1 to 13; outside that range the layout of dinosaur 1.
const JigsawLayout& jigsawLayoutFor(int dinosaur);

#pragma once

#include "eng/math.h"

namespace eng {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

// The progress bar at the left edge of a play scene: a frame with a centre and a timer that fills
// from the bottom up. It waits off screen until a step brings it in; the timer's tag tells where it
// is (Tag_Todo parked, Tag_Done in view).
struct ProgressBar {
    static constexpr eng::Vec2 kIn{77.542f, 393.288f};
    static constexpr eng::Vec2 kOut{-300, 393.288f};

    eng::Sprite* frame = nullptr;
    eng::Sprite* centre = nullptr;
    eng::ProgressTimer* timer = nullptr;

    // Builds the bar, parked and empty, as a child of `parent` at local z `z`.
    static ProgressBar add(eng::Node* parent, int z);

    // Slides the bar in with its sound; unless `everyCall`, only when it is parked.
    void enter(bool everyCall = false) const;
    // Empties the bar and slides it out with its sound.
    void exit() const;
};

#pragma once

#include <array>

#include "eng/math.h"

namespace eng {
class Rng;
}

// The six water lanes the floating items follow: each starts off one side of the screen at a
// height drawn once per scene and floats straight across to the other side.
struct WaterLane {
    float startX;
    int lowestY;
    int highestY;
    float floatsToX;
};

inline constexpr int kWaterLanes = 6;

const WaterLane& waterLane(int lane);
// The start point of every lane, 1 to 6 at index 0 to 5, with the heights drawn from `rng`.
std::array<eng::Vec2, kWaterLanes> drawLaneStarts(eng::Rng& rng);

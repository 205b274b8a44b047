#pragma once

#include <array>

#include "eng/math.h"

// Where the soap bubbles of a part sit on the cleaning station, for the dinosaurs of the cleaning
// game. Two bubbles may share a point; each is revealed by its own rub.
struct BubbleSpots {
    int count = 0;
    std::array<eng::Vec2, 9> spots{};
};

// The bubbles of part `part` (1 to 6) of `dinosaur`; no bubbles for a dinosaur or part without a row.
BubbleSpots bubbleSpotsFor(int dinosaur, int part);

#pragma once

#include <array>
#include <optional>

#include "eng/math.h"

// Three toys that the child drops on their places: each toy is a thumb dragged itself, and its
// place is the use sprite of the same tool, hidden on its slot point until the toy is put there.
// Toys are the tools `first` to `first` + 2.
struct ToyTargets {
    int first;
    std::array<eng::Vec2, 3> slots;
    // Z-orders of the three toy thumbs.
    std::array<int, 3> thumbZ;

    bool isToy(int tool) const { return tool >= first && tool < first + 3; }
    eng::Vec2 slot(int tool) const { return slots[static_cast<std::size_t>(tool - first)]; }
};

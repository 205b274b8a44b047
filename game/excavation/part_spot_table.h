#pragma once

#include <array>

#include "eng/math.h"

// Where the six parts of a dinosaur wait on the ground in the digging and magnifier games. Spot k
// holds the k-th part of the part order. One row serves a group of four dinosaurs; a dinosaur
// without a row gets six spots at the origin.
using PartSpots = std::array<eng::Vec2, 6>;

PartSpots partSpotsFor(int dinosaur);

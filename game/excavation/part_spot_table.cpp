/*
 * Looks up the six waiting spots of a dinosaur, whole rows at a time.
 */
#include "excavation/part_spot_table.h"

namespace {

constexpr int kDinosaurs = 13;

// Row r serves dinosaurs 4r + 1 to 4r + 4.
constexpr PartSpots kRows[] = {
    {{{291.15f, 472.8f},
      {380.39f, 172.8f},
      {653.52f, 457.2f},
      {616.56f, 204},
      {893.3f, 525.6f},
      {897.8f, 214.8f}}},
    {{{292.96f, 344.4f},
      {436.28f, 496.8f},
      {483.15f, 231.6f},
      {624.68f, 367.2f},
      {786.03f, 494.4f},
      {848.23f, 242.4f}}},
    {{{438.08f, 448.8f},
      {457.92f, 205.2f},
      {288.45f, 330},
      {628.28f, 318},
      {781.52f, 460.8f},
      {822.99f, 222}}},
    {{{274.03f, 210},
      {395.72f, 403.2f},
      {612.06f, 474},
      {575.1f, 217.2f},
      {813.97f, 333.6f},
      {871.66f, 534}}},
};

}  // namespace

PartSpots partSpotsFor(int dinosaur) {
    if (dinosaur < 1 || dinosaur > kDinosaurs) return {};
    // Integer division puts four neighbours on one row: dinosaurs 1 to 4 give 0, 5 gives 1, and
    // 13, the highest number let through, gives 3, the last row.
    const int row = (dinosaur - 1) / 4;
    if (row >= static_cast<int>(std::size(kRows))) return {};
    return kRows[row];
}

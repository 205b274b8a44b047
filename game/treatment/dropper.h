#pragma once

#include <vector>

#include "eng/math.h"

namespace eng {
class FiniteTimeAction;
class ParticleSystem;
class Sprite;
}  // namespace eng

// The dropper treating one spot: it is set on `at` at once; the actions grow and shrink it (0.2 s
// to 1.1, 0.2 s back), restart its `drops` particle with five drip sounds of 0.36 s each, wait 2 s
// and take it to `home` in 0.2 s, hidden. Run them on the dropper, followed by the step's own.
std::vector<eng::FiniteTimeAction*> DropperDrops(eng::Sprite* dropper, eng::ParticleSystem* drops,
                                                 eng::Vec2 at, eng::Vec2 home);

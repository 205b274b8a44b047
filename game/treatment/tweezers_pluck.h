#pragma once

#include <vector>

#include "eng/math.h"

namespace eng {
class FiniteTimeAction;
class Sprite;
}  // namespace eng

// The tweezers take `bit` off the dinosaur: 0.1 s on they hold it (their picture becomes `holding`)
// and jump up and down by 10 in 0.2 s each; 0.2 s later they let it go (back to `empty`) and the bit
// falls 1000 down in 1 s, turning once, into `fallSound` (the bin's catch unless told otherwise),
// which plays for `fallSoundLength`. Run them on the tweezers, followed by the step's own.
std::vector<eng::FiniteTimeAction*> TweezersPluck(eng::Sprite* tweezers, eng::Sprite* bit,
                                                  const char* holding, const char* empty,
                                                  const char* fallSound = "DT_Dustbin_Catch.mp3",
                                                  float fallSoundLength = 0.76f);

// The same lift, but after the jumps the tweezers carry the bit over `carryTo` in 0.2 s and 0.2 s
// later lay it down: it shows 40 above `spot` at z `z` and, 0.1 s on, settles onto the spot in
// 0.2 s with the bin's catch.
std::vector<eng::FiniteTimeAction*> TweezersLay(eng::Sprite* tweezers, eng::Sprite* bit, const char* holding,
                                                const char* empty, eng::Vec2 carryTo, eng::Vec2 spot, int z);

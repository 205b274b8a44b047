#pragma once

#include <span>

#include "eng/math.h"

namespace eng {
class FiniteTimeAction;
class Sprite;
}  // namespace eng

// One pass of the needle over a wound: the needle is set on `start` at once; the action draws it to
// `end` in 1.2 s while it swings three times (0.2 s out by 90 degrees, 0.2 s back), each swing
// showing the next of the wound's `stitches` with its sound. Each pass counts its own stitches, so
// two passes at once never show a stitch twice or one beyond the wound's own.
eng::FiniteTimeAction* NeedlePass(eng::Sprite* needle, eng::Vec2 start, eng::Vec2 end,
                                  std::span<eng::Sprite* const> stitches);

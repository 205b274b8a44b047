#pragma once

#include "eng/math.h"

// Far outside the 1024x768 design space: where a sprite waits off screen instead of being removed.
inline constexpr eng::Vec2 kParking{10000, 10000};
